#pragma once

#include <string>

// The per-user store of the main window's state: a key file in a folder named
// after the organisation key and the application title under the user's
// configuration directory ($XDG_CONFIG_HOME, else ~/.config).
inline constexpr const char* kUserStateKey =
    "アプリケーション ウィザードで生成されたローカル アプリケーション";
inline constexpr const char* kUserStateTitle = "Brenmoor";
inline constexpr const char* kUserStateFileName = "Workspace.ini";
inline constexpr const char* kApplicationLookName = "ApplicationLook";

// Full path of the key file, taken fresh from the environment at every call.
std::string UserStatePath();

// The stored value, or fallback when nothing (or no number) is stored.
unsigned GetUserStateInt(const std::string& name, unsigned fallback);
// Stores the value, creating the folders as needed. False when it could not.
bool WriteUserStateInt(const std::string& name, unsigned value);
