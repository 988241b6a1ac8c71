/*
 * Walks the caption one byte at a time, so "&&O" gives "&O" and "a_&b" gives "a___b": the doubled
 * literal "_" followed by the key marker.
 */
#include "frame/gtk/Mnemonic.h"

#include <cstddef>

std::string ToMnemonic(std::string_view caption) {
  std::string text;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    const char c = caption[i];
    if (c == '_') {
      text += "__";
    } else if (c == '&' && i + 1 < caption.size() && caption[i + 1] == '&') {
      text += '&';
      ++i;
    } else if (c == '&') {
      text += '_';
    } else {
      text += c;
    }
  }
  return text;
}
