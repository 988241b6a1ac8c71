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
std::string_view CutAtCarriageReturn(std::string_view field) {
  return field.substr(0, field.find('\r'));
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

// One line's site, exactly as CountFields and GetField with the comma would
// judge and take it, in one pass. Lines without quotes (nearly all) are cut
// in place; only quoted ones are copied, into the spare buffers.
class RecordSplitter {
 public:
  // False when the line has fewer than two fields.
  bool Split(std::string_view line) {
    if (!HasQuote(line)) {
      return SplitPlain(line);
    }
    return SplitQuoted(line);
  }
  std::string_view Name() const { return CutAtCarriageReturn(m_name); }
  std::string_view Url() const { return CutAtCarriageReturn(m_url); }

 private:
  bool SplitPlain(std::string_view line) {
    const std::size_t first = line.find(kComma);
    // One comma that is the last byte opens no second field.
    if (first == std::string_view::npos || first + 1 == line.size()) {
      return false;
    }
    const std::size_t second = line.find(kComma, first + 1);
    m_name = line.substr(0, first);
    m_url = line.substr(first + 1, second == std::string_view::npos ? second : second - first - 1);
    return true;
  }

  bool SplitQuoted(std::string_view line) {
    m_nameBuffer.clear();
    m_urlBuffer.clear();
    std::size_t separators = 0;
    bool quoted = false;
    for (const char c : line) {
      if (c == kQuote) {
        quoted = !quoted;
      } else if (c == kComma && !quoted) {
        if (++separators == 2) {
          break;
        }
      } else {
        (separators == 0 ? m_nameBuffer : m_urlBuffer).push_back(c);
      }
    }
    m_name = m_nameBuffer;
    m_url = m_urlBuffer;
    // The field count is separators + 1, less one when the last byte is a comma.
    return separators == 2 || (separators == 1 && line.back() != kComma);
  }

  std::string_view m_name;
  std::string_view m_url;
  std::string m_nameBuffer;
  std::string m_urlBuffer;
};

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
  RecordSplitter record;
  for (;;) {
    const std::string_view line = file.ReadLineView();
    if (line == "EOF") {
      break;
    }
    if (!headerSkipped) {
      headerSkipped = true;
      continue;
    }
    if (record.Split(line)) {
      AddSite(record.Name(), record.Url());
    }
  }
  if (file.ReadFailed()) {
    // Half a list would pass as the whole one. Keep the columns as they were
    // and the file for the next load, and say that nothing was loaded.
    RemoveSitesFrom(sitesBefore);
    return 0;
  }
  IndexSiteUrls();
  file.Close();
  CFileControl::DeleteIfExists(path);
  return 1;
}
