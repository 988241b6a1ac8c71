#include "platform/Cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

namespace {

// One iconv conversion descriptor, closed on every path.
class IconvHandle {
 public:
  IconvHandle(const char* to, const char* from) : m_handle(iconv_open(to, from)) {}
  ~IconvHandle() {
    if (IsOpen()) {
      iconv_close(m_handle);
    }
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;

  bool IsOpen() const { return m_handle != reinterpret_cast<iconv_t>(-1); }
  iconv_t Get() const { return m_handle; }

 private:
  iconv_t m_handle;
};

// Length of the UTF-8 sequence that starts with lead, 1 for a stray byte, so
// that a character the target cannot hold is replaced once, not per byte.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  // A sequence cut off by the end of the text is one character too.
  length = std::min(length, text.size());
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      return 1;
    }
  }
  return length;
}

std::size_t OneByte(std::string_view) { return 1; }

// Converts text, putting replacement in place of whatever does not convert;
// skipLength says how much of the input one replacement stands for.
std::string Convert(const char* to, const char* from, std::string_view text,
                    std::string_view replacement, std::size_t (*skipLength)(std::string_view)) {
  std::string result;
  IconvHandle handle(to, from);
  if (!handle.IsOpen()) {
    return result;
  }
  char buffer[4096];
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  while (inLeft > 0) {
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t done = iconv(handle.Get(), &in, &inLeft, &out, &outLeft);
    result.append(buffer, out - buffer);
    if (done != static_cast<std::size_t>(-1) || errno == E2BIG) {
      continue;
    }
    // An invalid, incomplete or unrepresentable character.
    result.append(replacement);
    const std::size_t skip = skipLength(std::string_view(in, inLeft));
    in += skip;
    inLeft -= skip;
    iconv(handle.Get(), nullptr, nullptr, nullptr, nullptr);
  }
  return result;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
  return Convert("UTF-8", "CP932", cp932, "\xEF\xBF\xBD", OneByte);
}

std::string Utf8ToCp932(std::string_view utf8) {
  return Convert("CP932", "UTF-8", utf8, "?", Utf8SequenceLength);
}
