/*
 * Builds case-folded keys for code page 932 text: lead bytes are recognised by their two ranges,
 * and the byte after each is stepped over unchanged.
 */
#include "frame/SiteNameCompare.h"

#include <cstddef>

namespace {

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

std::string FoldCase(std::string_view text) {
  std::string key(text);
  for (std::size_t i = 0; i < key.size(); ++i) {
    const auto c = static_cast<unsigned char>(key[i]);
    if (IsLeadByte(c)) {
      ++i;  // its second byte stays as it is
    } else if (c >= 'A' && c <= 'Z') {
      key[i] = static_cast<char>(c + ('a' - 'A'));
    }
  }
  return key;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // Folding never changes the length, so unequal sizes answer false without folding.
  return a.size() == b.size() && FoldCase(a) == FoldCase(b);
}
