#pragma once

#include <string>
#include <string_view>

// The system keeps every text as code page 932 bytes; the GUI and the
// terminal speak UTF-8. These are the only crossings between the two.
// Bytes that do not convert become U+FFFD (to UTF-8) or "?" (to CP932).
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);
