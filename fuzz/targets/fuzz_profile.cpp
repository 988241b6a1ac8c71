// The private-profile reader and writer on an arbitrary INI file. The input
// is three lines (section, key, value) followed by the file's bytes. A write
// that succeeds must change that one value and no other line of the file,
// read back as written, and change nothing when repeated; a write that fails
// (a name the format can't hold) leaves the file as it was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "platform/PrivateProfile.h"

namespace {

constexpr std::size_t kMaxInputBytes = 1 << 16;
constexpr char kPath[] = "fuzz.ini";
constexpr char kDefault[] = "\x01missing";
constexpr std::size_t kValueLimit = 511;

// What a read gives back after value was written: a value can't hold a line
// end, so it is stored up to its first one; everything else, blanks and
// quotes at its ends included, must come back unchanged. Nothing when the
// value is too long to come back whole.
std::optional<std::string> ReadBackOf(std::string_view value) {
  value = value.substr(0, value.find_first_of("\r\n"));
  if (value.size() > kValueLimit) return std::nullopt;
  return std::string(value);
}

// Everything outside one stretch of the old file is kept, and that stretch
// lies within a single line: the write touched one line at most.
void CheckOnlyOneLineChanged(const std::string& before, const std::string& after) {
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) {
    ++prefix;
  }
  std::size_t suffix = 0;
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  const std::string_view changed =
      std::string_view(before).substr(prefix, before.size() - prefix - suffix);
  FUZZ_CHECK(changed.find('\n') == std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input = CappedInput(data, size, kMaxInputBytes);
  const auto section = TakeLine(input);
  const auto key = TakeLine(input);
  const auto value = TakeLine(input);
  if (!section || !key || !value) return 0;
  const std::string& before = input;
  WriteWholeFile(kPath, before);

  FUZZ_CHECK(GetPrivateProfileString(*section, *key, kDefault, kPath).size() <= kValueLimit);
  for (std::size_t bufferSize : {0, 1, 2}) {
    FUZZ_CHECK(GetPrivateProfileString(*section, *key, kDefault, kPath, bufferSize).size() <
               (bufferSize == 0 ? 1 : bufferSize));
  }

  if (!WritePrivateProfileString(*section, *key, *value, kPath)) {
    FUZZ_CHECK(ReadWholeFile(kPath) == before);
    return 0;
  }
  const auto after = ReadWholeFile(kPath);
  FUZZ_CHECK(after.has_value());
  CheckOnlyOneLineChanged(before, *after);
  if (const auto expected = ReadBackOf(*value)) {
    FUZZ_CHECK(GetPrivateProfileString(*section, *key, kDefault, kPath) == *expected);
  }

  FUZZ_CHECK(WritePrivateProfileString(*section, *key, *value, kPath));
  FUZZ_CHECK(ReadWholeFile(kPath) == after);
  return 0;
}
