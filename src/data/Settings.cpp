#include "data/Settings.h"

#include "data/DataArea.h"
#include "platform/CurrentDirectory.h"
#include "platform/PrivateProfile.h"

namespace {

// Every settings value is read into a buffer of this size.
constexpr std::size_t kValueBufferSize = 512;

std::string CutAtCarriageReturn(std::string text) {
  const std::size_t cr = text.find('\r');
  if (cr != std::string::npos) {
    text.resize(cr);
  }
  return text;
}

std::string ReadSetting(const char* section, const char* key, const std::string& defaultValue,
                        const std::string& path) {
  return CutAtCarriageReturn(
      GetPrivateProfileString(section, key, defaultValue, path, kValueBufferSize));
}

}  // namespace

std::string DefaultServerUrl() { return std::string("http://") + TORVANE_LIST_HOST + "/tq/file/"; }

std::string DefaultStartPage() {
  return std::string("http://") + TORVANE_LIST_HOST + "/tq/startpage/";
}

std::string DefaultErrorPage() {
  return std::string("https://") + TORVANE_LIST_HOST + "/tq/error/";
}

void ReadSettings() {
  const std::string path = PathInCurrentDirectory(kSettingsFileName);
  AppendPair("server_url", ReadSetting("server", "url", DefaultServerUrl(), path));
  AppendPair("startpage", ReadSetting("client", "startpage", DefaultStartPage(), path));
  AppendPair("errorpage", ReadSetting("client", "errorpage", DefaultErrorPage(), path));
}

bool WriteSettings() {
  const std::string path = PathInCurrentDirectory(kSettingsFileName);
  // Both keys on every call, whichever one the user saved; each write alone
  // leaves a whole file behind, so a failure of the second keeps the first.
  const bool serverWritten = WritePrivateProfileString(
      "server", "url", CutAtCarriageReturn(GetPairValue("server_url", 0)), path);
  const bool startPageWritten = WritePrivateProfileString(
      "client", "startpage", CutAtCarriageReturn(GetPairValue("startpage", 0)), path);
  return serverWritten && startPageWritten;
}
