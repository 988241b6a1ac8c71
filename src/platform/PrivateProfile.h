#pragma once

#include <cstddef>
#include <string>

// INI ("private profile") access with the rules existing settings files expect:
// section and key names compared ignoring ASCII letter case, blanks around a
// value trimmed, a value wrapped in matching quotes unquoted, ';' comment lines
// ignored, the first of duplicate keys winning, CR LF and LF both read. A
// missing file, section or key gives the default. The value is cut to
// bufferSize - 1 bytes.
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& path,
                                    std::size_t bufferSize = 512);

// Changes the one value and keeps every other byte of the file, creating the
// file, section or key when missing. The file is replaced atomically (a
// temporary file beside it, then a rename). False when it could not be written.
bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& path);
