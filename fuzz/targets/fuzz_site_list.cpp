// The list file as the list server may send it, loaded by LoadSiteList from
// the current directory: the data area must receive exactly the records the
// file's rules give, both columns in step, and the file must be gone.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "Reference.h"
#include "data/DataArea.h"
#include "files/FileControl.h"
#include "whitelist/SiteList.h"

namespace {

constexpr std::size_t kMaxListBytes = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = CappedInput(data, size, kMaxListBytes);
  WriteWholeFile(kListFileName, bytes);

  ClearDataArea();
  FUZZ_CHECK(LoadSiteList() == 1);
  FUZZ_CHECK(CFileControl::Exists(kListFileName) == 0);

  const auto expected = ReferenceSites(ReferenceTextLines(bytes));
  FUZZ_CHECK(GetSiteCount() == static_cast<int>(expected.size()));
  for (int i = 0; i < GetSiteCount(); ++i) {
    FUZZ_CHECK(GetSiteName(i) == expected[i].name);
    FUZZ_CHECK(GetSiteUrl(i) == expected[i].url);
    FUZZ_CHECK(IsListedSiteUrl(expected[i].url));
  }
  FUZZ_CHECK(GetSiteName(GetSiteCount()).empty() && GetSiteUrl(GetSiteCount()).empty());
  ClearDataArea();
  return 0;
}
