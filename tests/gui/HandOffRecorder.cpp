/*
 * Makes a shell script the desktop's default handler for http, https and mailto addresses by
 * writing the script, a desktop entry and a mimeapps.list under the given XDG folders. Each launch
 * of the script leaves one file in the record folder. Starts reads those files back, Addresses,
 * CountOf and WaitFor are built on it, and Forget empties the folder.
 */
#include "HandOffRecorder.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "GuiHarness.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Each start leaves one file: its arguments, each ended by a NUL byte. The
// file is renamed into place only once complete.
std::string RecorderScript(const fs::path& recordDir) {
  // The file is written under a hidden .start. name and renamed once complete. For
  // tmp=/dir/.start.ab12, ${tmp##*.start} gives .ab12, so the file becomes /dir/start.ab12, and
  // Starts never reads a half-written file.
  return "#!/bin/sh\n"
         "tmp=$(mktemp '" +
         recordDir.string() +
         "/.start.XXXXXX')\n"
         "for argument in \"$@\"; do printf '%s\\0' \"$argument\"; done > \"$tmp\"\n"
         "mv \"$tmp\" \"$(dirname \"$tmp\")/start${tmp##*.start}\"\n";
}

// Only parts ended by a NUL are kept. a\0b\0 gives a and b, trailing bytes without a NUL are
// dropped, and an empty file gives no arguments.
std::vector<std::string> SplitAtNul(const std::string& bytes) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (std::string::size_type end; (end = bytes.find('\0', start)) != std::string::npos;
       start = end + 1) {
    parts.push_back(bytes.substr(start, end - start));
  }
  return parts;
}

}  // namespace

HandOffRecorder::HandOffRecorder(const fs::path& dataHome, const fs::path& configHome,
                                 const fs::path& recordDir)
    : m_recordDir(recordDir) {
  fs::create_directories(recordDir);
  const fs::path script = dataHome / "torvane-test" / "record-start.sh";
  WriteFile(script, RecorderScript(recordDir));
  // Owner read, write and execute, so the launcher can run the script.
  fs::permissions(script, fs::perms::owner_all);
  WriteFile(dataHome / "applications" / "torvane-test-handler.desktop",
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Hand-off recorder\n"
            "Exec=" +
                script.string() +
                " %u\n"
                "MimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;\n"
                "NoDisplay=true\n");
  WriteFile(configHome / "mimeapps.list",
            "[Default Applications]\n"
            "x-scheme-handler/http=torvane-test-handler.desktop\n"
            "x-scheme-handler/https=torvane-test-handler.desktop\n"
            "x-scheme-handler/mailto=torvane-test-handler.desktop\n");
}

std::vector<std::vector<std::string>> HandOffRecorder::Starts() const {
  std::vector<std::vector<std::string>> starts;
  for (const auto& entry : fs::directory_iterator(m_recordDir)) {
    if (entry.path().filename().string().rfind("start", 0) != 0) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    starts.push_back(SplitAtNul(std::string(std::istreambuf_iterator<char>(in), {})));
  }
  return starts;
}

std::vector<std::string> HandOffRecorder::Addresses() const {
  std::vector<std::string> addresses;
  for (const auto& arguments : Starts())
    addresses.push_back(arguments.size() == 1 ? arguments[0] : "<not one argument>");
  return addresses;
}

int HandOffRecorder::CountOf(const std::string& address) const {
  const auto addresses = Addresses();
  return static_cast<int>(std::count(addresses.begin(), addresses.end(), address));
}

bool HandOffRecorder::WaitFor(const std::string& address) const {
  return WaitUntil([&] { return CountOf(address) > 0; });
}

void HandOffRecorder::Forget() const {
  // Deletes every entry, finished records and temporary ones alike.
  for (const auto& entry : fs::directory_iterator(m_recordDir)) fs::remove(entry.path());
}
