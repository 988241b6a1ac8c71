// CountFields and GetField on one line of a list file. The first byte picks
// the separator (the loader always passes a comma, so most seeds use one);
// the rest is the line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "Reference.h"
#include "whitelist/SiteList.h"

namespace {

// Lines longer than this add no new paths, only time.
constexpr std::size_t kMaxLineBytes = 4096;

void CheckField(const std::string& line, int n, char separator) {
  FUZZ_CHECK(GetField(line, n, separator) == ReferenceGetField(line, n, separator));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char separator = static_cast<char>(data[0]);
  const std::string line = CappedInput(data + 1, size - 1, kMaxLineBytes);

  const int count = CountFields(line, separator);
  FUZZ_CHECK(count == ReferenceCountFields(line, separator));
  // The two fields the loader takes, the edges of the count and one beyond.
  for (int n : {-1, 0, 1, 2, 3, count - 1, count, count + 1}) CheckField(line, n, separator);
  return 0;
}
