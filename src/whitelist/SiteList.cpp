#include "whitelist/SiteList.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string_view>

#include "data/DataArea.h"
#include "files/FileControl.h"
#include "platform/CurrentDirectory.h"

namespace {

constexpr char kComma = ',';
constexpr char kQuote = '"';

// A reply with CR LF line ends leaves a CR at the end of the last field.
void CutAtCarriageReturn(std::string& field) {
  const std::size_t cr = field.find('\r');
  if (cr != std::string::npos) {
    field.resize(cr);
  }
}

// Most lines of a list hold no quote at all. For them the quote rules change
// nothing, and fields are plain runs between separators that the library's
// vectorised searches find far faster than a byte-by-byte state machine.
bool HasQuote(std::string_view line) { return line.find(kQuote) != std::string_view::npos; }

std::string UnquotedField(std::string_view line, int n, char separator) {
  std::size_t begin = 0;
  for (int number = 1; number < n; ++number) {
    const std::size_t next = line.find(separator, begin);
    if (next == std::string_view::npos) {
      return {};
    }
    begin = next + 1;
  }
  const std::size_t end = std::min(line.find(separator, begin), line.size());
  return std::string(line.substr(begin, end - begin));
}

}  // namespace

int CountFields(const std::string& line, char separator) {
  if (line.empty()) {
    return 0;
  }
  std::size_t count = 1;
  if (!HasQuote(line)) {
    count += static_cast<std::size_t>(std::count(line.begin(), line.end(), separator));
  } else {
    bool quoted = false;
    for (const char c : line) {
      if (c == kQuote) {
        quoted = !quoted;
      } else if (c == separator && !quoted) {
        ++count;
      }
    }
  }
  // A trailing separator does not open a further field, quoted or not.
  if (line.back() == separator) {
    --count;
  }
  return count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

std::string GetField(const std::string& line, int n, char separator) {
  if (n < 1) {
    return {};
  }
  if (!HasQuote(line)) {
    return UnquotedField(line, n, separator);
  }
  std::string field;
  int number = 1;
  bool quoted = false;
  for (const char c : line) {
    if (c == kQuote) {
      quoted = !quoted;
    } else if (c == separator && !quoted) {
      // Field numbers only grow: once past n, nothing more can belong to it.
      if (++number > n) {
        break;
      }
    } else if (number == n) {
      field.push_back(c);
    }
  }
  return field;
}

int LoadSiteList() {
  const std::string path = PathInCurrentDirectory(kListFileName);
  CFileControl file;
  if (file.OpenRead(path) == 0) {
    return 0;
  }
  const int sitesBefore = GetSiteCount();
  bool headerSkipped = false;
  for (;;) {
    const std::string line = file.ReadLine();
    if (line == "EOF") {
      break;
    }
    if (!headerSkipped) {
      headerSkipped = true;
      continue;
    }
    if (CountFields(line, kComma) < 2) {
      continue;
    }
    std::string name = GetField(line, 1, kComma);
    CutAtCarriageReturn(name);
    AddSiteName(name);
    std::string url = GetField(line, 2, kComma);
    CutAtCarriageReturn(url);
    AddSiteUrl(url);
  }
  if (file.ReadFailed()) {
    // Half a list would pass as the whole one. Keep the columns as they were
    // and the file for the next load, and say that nothing was loaded.
    RemoveSitesFrom(sitesBefore);
    return 0;
  }
  file.Close();
  CFileControl::DeleteIfExists(path);
  return 1;
}
