/*
 * Locates and uses the per-user key file: ConfigHome reads the environment on every call,
 * UserStatePath appends the folder and file names, and the accessors read or write unsigned values
 * in the Workspace section.
 */
#include "frame/LookStore.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/PrivateProfile.h"

namespace {

constexpr const char* kSection = "Workspace";

// XDG: an unset, empty or relative XDG_CONFIG_HOME means ~/.config.
std::filesystem::path ConfigHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // Only an absolute XDG_CONFIG_HOME counts; a relative one such as "cfg" falls through to HOME.
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    const passwd* entry = getpwuid(getuid());
    // Without HOME the password entry's home is used, and failing that "/", giving "/.config".
    home = entry != nullptr ? entry->pw_dir : "/";
  }
  return std::filesystem::path(home) / ".config";
}

}  // namespace

std::string UserStatePath() {
  return (ConfigHome() / kUserStateKey / kUserStateTitle / kUserStateFileName).string();
}

unsigned GetUserStateInt(const std::string& name, unsigned fallback) {
  const std::string text = GetPrivateProfileString(kSection, name, "", UserStatePath());
  unsigned value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must parse: "12x" stops early and "-1" is rejected, so both give fallback.
  if (text.empty() || error != std::errc() || stop != end) return fallback;
  return value;
}

bool WriteUserStateInt(const std::string& name, unsigned value) {
  const std::filesystem::path path = UserStatePath();
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return false;
  return WritePrivateProfileString(kSection, name, std::to_string(value), path.string());
}
