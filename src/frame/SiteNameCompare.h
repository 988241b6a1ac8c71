#pragma once

#include <string>
#include <string_view>

// The key under which a code page 932 text is equal to every text that
// differs from it only in the case of ASCII letters. The second byte of a
// double-byte character is kept exactly: it can fall in the range of ASCII
// letters, and folding it would make different kana or kanji look alike.
std::string FoldCase(std::string_view text);

// True when FoldCase gives the same key for both texts.
bool EqualIgnoringCase(std::string_view a, std::string_view b);
