#pragma once

#include <string>

// The settings file, in the current working directory at the time of a call.
inline constexpr const char* kSettingsFileName = "Torvane.ini";

// Defaults of the three addresses, on the build-time list server host.
std::string DefaultServerUrl();
std::string DefaultStartPage();
std::string DefaultErrorPage();

// Appends "server_url", "startpage" and "errorpage" to the data area.
void ReadSettings();
// Writes "server_url" and "startpage" of the data area to the settings file.
// Returns false when the file could not be replaced (the old file stays whole).
bool WriteSettings();
