// The list server's reading of the form body a browser posts: the "date"
// value, decoded, and the decision between "pc" and the list. Anyone who can
// reach the server can post these bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "ListFile.h"

namespace {

constexpr std::size_t kMaxBodyBytes = 1 << 16;
constexpr char kListStamp[] = "2024/05/01 13:45:09";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// application/x-www-form-urlencoded, the slow way: '+' is a blank, "%XY"
// with two hex digits is that byte, anything else stands for itself.
std::string Decoded(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '+') {
      out += ' ';
      i += 1;
    } else if (text[i] == '%' && text.size() - i >= 3 && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 3;
    } else {
      out += text[i];
      i += 1;
    }
  }
  return out;
}

// The value of the first pair whose decoded name is key.
std::string ReferenceFormValue(std::string_view body, std::string_view key) {
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = std::min(body.find('&', begin), body.size());
    const std::string_view pair = body.substr(begin, end - begin);
    const std::size_t equals = pair.find('=');
    if (Decoded(pair.substr(0, equals)) == key) {
      return equals == std::string_view::npos ? "" : Decoded(pair.substr(equals + 1));
    }
    if (end == body.size()) return "";
    begin = end + 1;
  }
}

bool HasStampShape(std::string_view stamp) {
  if (stamp.size() != 19) return false;
  for (std::size_t i = 0; i < stamp.size(); ++i) {
    const char expected = i == 4 || i == 7 ? '/' : i == 10 ? ' ' : i == 13 || i == 16 ? ':' : 'd';
    const bool digit = stamp[i] >= '0' && stamp[i] <= '9';
    if (expected == 'd' ? !digit : stamp[i] != expected) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body = CappedInput(data, size, kMaxBodyBytes);
  const std::string date = FormValue(body, "date");
  FUZZ_CHECK(date == ReferenceFormValue(body, "date"));
  FUZZ_CHECK(IsWellFormedStamp(date) == HasStampShape(date));
  const bool current = ClientListIsCurrent(date, kListStamp);
  FUZZ_CHECK(current == (HasStampShape(date) && date >= std::string_view(kListStamp)));
  FUZZ_CHECK(!ClientListIsCurrent(kListStamp, body) || HasStampShape(body));
  return 0;
}
