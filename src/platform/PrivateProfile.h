#pragma once

#include <cstddef>
#include <string>

// INI ("private profile") access with the rules existing settings files expect:
// section and key names compared ignoring ASCII letter case, blanks around a
// value trimmed, a value wrapped in matching quotes unquoted, ';' comment lines
// ignored, the first of duplicate keys winning (sections of the same name count
// as one, in file order), CR LF and LF both read, a UTF-8 byte-order mark
// skipped. A missing file, section or key gives the default. The value is cut
// to at most bufferSize - 1 bytes, never inside a double-byte character.
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& path,
                                    std::size_t bufferSize = 512);

// Changes the one value and keeps every other byte of the file, creating the
// file, section or key when missing. The file is replaced atomically (a
// temporary file beside it, then a rename). A value is one line: it is cut at
// its first line end, and quoted when reading would otherwise change it. False
// when it could not be written; the old file then stays as it was.
bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& path);

// The step that puts the finished temporary file in place of the settings
// file, rename(2) unless a test puts a failing one in its place (nullptr
// restores rename). It lets the tests prove that a failed replace loses nothing.
using ReplaceFileFunction = int (*)(const char* from, const char* to);
void SetReplaceFileForTesting(ReplaceFileFunction replace);
