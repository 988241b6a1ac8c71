#include "platform/PrivateProfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/UniqueFd.h"
#include "platform/WriteAll.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

ReplaceFileFunction g_replaceFile = nullptr;

// ---- reading the file ------------------------------------------------------

enum class ReadResult { Read, Missing, Failed };

ReadResult ReadWholeFile(const std::string& path, std::string& content) {
  content.clear();
  const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file.IsValid()) {
    return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
  }
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return ReadResult::Failed;
  }
  char buffer[16 * 1024];
  for (;;) {
    const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
    if (count == 0) {
      return ReadResult::Read;
    }
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      return ReadResult::Failed;
    }
    content.append(buffer, static_cast<std::size_t>(count));
  }
}

// ---- the structure of the file ---------------------------------------------

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

enum class LineKind { Other, Section, Key };

// One line of the file: where its text and its line end lie, and what it says.
struct IniLine {
  std::size_t begin = 0;    // first byte of the text
  std::size_t textEnd = 0;  // one past the text, before CR LF or LF
  std::size_t lineEnd = 0;  // one past the line end
  LineKind kind = LineKind::Other;
  std::string_view name;       // section or key name, trimmed
  std::size_t valueBegin = 0;  // keys: first byte after '=' and its blanks
};

IniLine ClassifyLine(std::string_view content, std::size_t begin, std::size_t textEnd,
                     std::size_t lineEnd) {
  IniLine line;
  line.begin = begin;
  line.textEnd = textEnd;
  line.lineEnd = lineEnd;
  const std::string_view text = content.substr(begin, textEnd - begin);
  const std::string_view trimmed = TrimBlanks(text);
  if (trimmed.empty() || trimmed.front() == ';') {
    return line;
  }
  if (trimmed.front() == '[') {
    const std::size_t close = trimmed.find(']');
    if (close != std::string_view::npos) {
      line.kind = LineKind::Section;
      line.name = TrimBlanks(trimmed.substr(1, close - 1));
    }
    return line;
  }
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos || TrimBlanks(text.substr(0, equals)).empty()) {
    return line;
  }
  line.kind = LineKind::Key;
  line.name = TrimBlanks(text.substr(0, equals));
  std::size_t value = begin + equals + 1;
  while (value < textEnd && IsBlank(content[value])) {
    ++value;
  }
  line.valueBegin = value;
  return line;
}

std::vector<IniLine> SplitLines(std::string_view content) {
  std::vector<IniLine> lines;
  std::size_t begin = content.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (begin < content.size()) {
    std::size_t lineFeed = content.find('\n', begin);
    const std::size_t lineEnd = lineFeed == std::string_view::npos ? content.size() : lineFeed + 1;
    std::size_t textEnd = lineFeed == std::string_view::npos ? content.size() : lineFeed;
    if (lineFeed != std::string_view::npos && textEnd > begin && content[textEnd - 1] == '\r') {
      --textEnd;
    }
    lines.push_back(ClassifyLine(content, begin, textEnd, lineEnd));
    begin = lineEnd;
  }
  return lines;
}

// Where a key was found, or where a new one would go.
struct KeyPlace {
  std::optional<std::size_t> keyLine;      // the line holding the key
  std::optional<std::size_t> sectionLast;  // last header or key line of the first section
};

KeyPlace FindKey(const std::vector<IniLine>& lines, std::string_view section,
                 std::string_view key) {
  KeyPlace place;
  bool inSection = false;
  bool inFirstSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const IniLine& line = lines[i];
    if (line.kind == LineKind::Section) {
      inSection = EqualsIgnoringAsciiCase(line.name, section);
      inFirstSection = inSection && !place.sectionLast;
      if (inFirstSection) {
        place.sectionLast = i;
      }
    } else if (line.kind == LineKind::Key && inSection) {
      if (EqualsIgnoringAsciiCase(line.name, key)) {
        place.keyLine = i;
        return place;
      }
      if (inFirstSection) {
        place.sectionLast = i;
      }
    }
  }
  return place;
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

bool IsCp932LeadByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The longest head of text of at most limit bytes that ends on a character
// boundary, so that a cut never leaves half a Shift-JIS character behind.
std::string_view CutToLimit(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) {
    return text;
  }
  std::size_t end = 0;
  while (end < limit) {
    const std::size_t width = IsCp932LeadByte(text[end]) && end + 1 < text.size() ? 2 : 1;
    if (end + width > limit) {
      break;
    }
    end += width;
  }
  return text.substr(0, end);
}

// ---- writing the file ------------------------------------------------------

// A key line as the reader will read it back: a value that trimming or
// unquoting would change is wrapped in quotes.
std::string EncodeValue(std::string_view value) {
  value = value.substr(0, value.find_first_of("\r\n"));
  const bool changedByTrim = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
  const bool changedByUnquote = Unquote(value).size() != value.size();
  if (changedByTrim || changedByUnquote) {
    std::string quoted;
    quoted.reserve(value.size() + 2);
    quoted.append(1, '"').append(value).append(1, '"');
    return quoted;
  }
  return std::string(value);
}

bool IsUsableName(std::string_view name, std::string_view forbidden) {
  return !name.empty() && TrimBlanks(name).size() == name.size() && name.front() != ';' &&
         name.front() != '[' && name.find_first_of(forbidden) == std::string_view::npos;
}

std::string LineEndOf(std::string_view content) {
  // A file with no line end of its own yet gets the CR LF of Windows' files.
  const bool hasLineFeed = content.find('\n') != std::string_view::npos;
  return !hasLineFeed || content.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
}

std::string WithValueChanged(const std::string& content, std::string_view section,
                             std::string_view key, std::string_view value) {
  const std::vector<IniLine> lines = SplitLines(content);
  const KeyPlace place = FindKey(lines, section, key);
  const std::string encoded = EncodeValue(value);
  if (place.keyLine) {
    const IniLine& line = lines[*place.keyLine];
    return content.substr(0, line.valueBegin) + encoded + content.substr(line.textEnd);
  }
  const std::string lineEnd = LineEndOf(content);
  const std::string keyLine = std::string(key) + "=" + encoded + lineEnd;
  if (place.sectionLast) {
    const IniLine& last = lines[*place.sectionLast];
    const bool lastHasLineEnd = last.lineEnd > last.textEnd;
    return content.substr(0, last.lineEnd) + (lastHasLineEnd ? "" : lineEnd) + keyLine +
           content.substr(last.lineEnd);
  }
  const bool needsLineEnd = !content.empty() && content != kByteOrderMark && content.back() != '\n';
  return content + (needsLineEnd ? lineEnd : "") + "[" + std::string(section) + "]" + lineEnd +
         keyLine;
}

// The file to replace: the target of a link, so that the link stays a link.
std::string ResolvedTarget(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
    return path;
  }
  const std::unique_ptr<char, decltype(&std::free)> target(::realpath(path.c_str(), nullptr),
                                                           &std::free);
  return target ? std::string(target.get()) : path;
}

// A new file beside target, with a name no one else uses. Made with mode
// 0666 so that the kernel applies the process's umask, as for any new file.
UniqueFd CreateTemporaryBeside(const std::string& target, std::string& name) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
    UniqueFd file(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (file.IsValid() || errno != EEXIST) {
      return file;
    }
  }
  return UniqueFd();
}

// An existing file keeps its permissions through the replace.
bool TakeModeOf(const std::string& target, int fd) {
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0) {
    return errno == ENOENT;
  }
  return ::fchmod(fd, status.st_mode & 07777) == 0;
}

bool ReplaceAtomically(const std::string& path, std::string_view content) {
  const std::string target = ResolvedTarget(path);
  std::string temporary;
  UniqueFd file = CreateTemporaryBeside(target, temporary);
  if (!file.IsValid()) {
    return false;
  }
  const bool written = TakeModeOf(target, file.Get()) && WriteAll(file.Get(), content) &&
                       ::fsync(file.Get()) == 0 && file.Close();
  const ReplaceFileFunction replace = g_replaceFile != nullptr ? g_replaceFile : &std::rename;
  if (!written || replace(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& path,
                                    std::size_t bufferSize) {
  if (bufferSize == 0) {
    return "";
  }
  std::string content;
  std::string_view value = defaultValue;
  if (ReadWholeFile(path, content) == ReadResult::Read) {
    const std::vector<IniLine> lines = SplitLines(content);
    const KeyPlace place = FindKey(lines, section, key);
    if (place.keyLine) {
      const IniLine& line = lines[*place.keyLine];
      value = Unquote(TrimBlanks(
          std::string_view(content).substr(line.valueBegin, line.textEnd - line.valueBegin)));
    }
  }
  return std::string(CutToLimit(value, bufferSize - 1));
}

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& path) {
  if (!IsUsableName(section, "]\r\n") || !IsUsableName(key, "=\r\n")) {
    return false;
  }
  std::string content;
  // A file that exists but cannot be read is left alone: writing it anew
  // would throw away every line we could not see.
  if (ReadWholeFile(path, content) == ReadResult::Failed) {
    return false;
  }
  return ReplaceAtomically(path, WithValueChanged(content, section, key, value));
}

void SetReplaceFileForTesting(ReplaceFileFunction replace) { g_replaceFile = replace; }
