// The handling of the list server's reply: reply bytes in, result text and
// list file out. The first byte says whether an older list file is already
// there and whether the exchange failed; the rest is the reply body, which
// reaches the handling as it does from the HTTP client, followed by a zero
// byte. A stored list is then loaded as start-up would load it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "Reference.h"
#include "data/DataArea.h"
#include "files/FileControl.h"
#include "whitelist/ListDownload.h"
#include "whitelist/SiteList.h"

namespace {

constexpr std::size_t kMaxReplyBytes = 1 << 20;
constexpr char kBase[] = "http://127.0.0.1:8642/tq/file/";
constexpr char kOlderList[] = "name,url\r\nold,http://127.0.0.1:8642/old/\r\n";

void CheckLoadsAsStored(const std::string& stored) {
  ClearDataArea();
  FUZZ_CHECK(LoadSiteList() == 1);
  const auto expected = ReferenceSites(ReferenceTextLines(stored));
  FUZZ_CHECK(GetSiteCount() == static_cast<int>(expected.size()));
  for (int i = 0; i < GetSiteCount(); ++i) {
    FUZZ_CHECK(GetSiteName(i) == expected[i].name && GetSiteUrl(i) == expected[i].url);
  }
  ClearDataArea();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool olderListThere = (data[0] & 1) != 0;
  const bool exchangeFailed = (data[0] & 0xFE) == 0xFE;
  const std::string reply = CappedInput(data + 1, size - 1, kMaxReplyBytes);

  CFileControl::DeleteIfExists(kListFileName);
  if (olderListThere) WriteWholeFile(kListFileName, kOlderList);
  const auto before = ReadWholeFile(kListFileName);

  const std::string result = HandleListReply(exchangeFailed ? nullptr : reply.c_str(), kBase);

  const std::string text = reply.substr(0, reply.find('\0'));
  if (exchangeFailed || text.empty() || text == "pc") {
    // Nothing new arrived: the user is told so, or the list is up to date,
    // and the list file stays exactly as it was.
    FUZZ_CHECK(text == "pc" && !exchangeFailed ? result == "pc" : result.size() > 2);
    FUZZ_CHECK(ReadWholeFile(kListFileName) == before);
    return 0;
  }
  FUZZ_CHECK(result.empty());
  const auto stored = ReadWholeFile(kListFileName);
  FUZZ_CHECK(stored == ReferenceWrittenLine(text));
  CheckLoadsAsStored(*stored);
  FUZZ_CHECK(CFileControl::Exists(kListFileName) == 0);
  return 0;
}
