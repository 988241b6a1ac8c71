/*
 * Slow restatements of the list file rules: a double quote toggles the quoted state and is never
 * copied into a field, and ReferenceSites joins the field rules to the line splitting for the
 * loader's record rules.
 */
#include "Reference.h"

namespace {

// Drops the first CR and everything after it.
std::string CutAtCarriageReturn(std::string text) {
  const auto cr = text.find('\r');
  if (cr != std::string::npos) text.erase(cr);
  return text;
}

}  // namespace

int ReferenceCountFields(std::string_view line, char separator) {
  if (line.empty()) return 0;
  int count = 1;
  bool quoted = false;
  for (char byte : line) {
    if (byte == '"') {
      quoted = !quoted;
    } else if (byte == separator && !quoted) {
      ++count;
    }
  }
  // For "a,b," the loop counts 3, and the trailing separator brings that down to 2.
  if (line.back() == separator) --count;
  return count;
}

// Fields count from 1, so n of 0 or less, or beyond the last field, gives an empty string.
std::string ReferenceGetField(std::string_view line, int n, char separator) {
  std::string result;
  int field = 1;
  bool quoted = false;
  for (char byte : line) {
    if (byte == '"') {
      quoted = !quoted;
    } else if (byte == separator && !quoted) {
      ++field;
    } else if (field == n) {
      result += byte;
    } else if (!result.empty()) {
      // Stops at the first copyable byte after field n has yielded something; in x,"a,b",y field 2
      // is a,b.
      break;
    }
  }
  return result;
}

std::vector<std::string> ReferenceTextLines(std::string_view bytes) {
  const auto end = bytes.find('\x1a');
  if (end != std::string_view::npos) bytes = bytes.substr(0, end);
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Only a CR directly before an LF is dropped; a lone CR, or one at the very end, stays in the
    // line.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    if (bytes[i] == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += bytes[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string ReferenceWrittenLine(std::string_view text) {
  std::string bytes;
  for (char byte : text) {
    // "a\nb" becomes "a\r\nb\r\n".
    if (byte == '\n') bytes += '\r';
    bytes += byte;
  }
  return bytes + "\r\n";
}

std::vector<ReferenceSite> ReferenceSites(const std::vector<std::string>& lines) {
  std::vector<ReferenceSite> sites;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // "EOF" is checked before the header skip, so even a first line of EOF ends the list.
    if (line == "EOF") break;
    if (i == 0 || ReferenceCountFields(line, ',') < 2) continue;
    sites.push_back({CutAtCarriageReturn(ReferenceGetField(line, 1, ',')),
                     CutAtCarriageReturn(ReferenceGetField(line, 2, ','))});
  }
  return sites;
}
