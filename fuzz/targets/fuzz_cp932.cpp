// The code page conversions at the edge of the GUI. Site names come from the
// list server as code page 932 bytes and are shown as UTF-8; what the user
// types goes the other way. Neither direction may give back bytes the other
// side can't take.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "platform/Cp932.h"

namespace {

constexpr std::size_t kMaxTextBytes = 1 << 16;

// Well-formed UTF-8 as GTK demands it: shortest forms, no surrogates,
// nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned long code = 0;
    if (lead < 0x80) {
      length = 1;
      code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    const unsigned long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

bool IsAscii(std::string_view text) {
  for (unsigned char byte : text) {
    if (byte >= 0x80) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = CappedInput(data, size, kMaxTextBytes);

  const std::string utf8 = Cp932ToUtf8(bytes);
  FUZZ_CHECK(IsValidUtf8(utf8));
  const std::string back = Utf8ToCp932(utf8);
  FUZZ_CHECK(Cp932ToUtf8(back) == utf8 || back.find('?') != std::string::npos);

  const std::string typed = Utf8ToCp932(bytes);
  FUZZ_CHECK(IsValidUtf8(Cp932ToUtf8(typed)));
  if (IsAscii(bytes)) {
    FUZZ_CHECK(utf8 == bytes && typed == bytes);
  }
  return 0;
}
