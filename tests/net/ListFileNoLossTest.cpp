// A list whose writing breaks off (the disk fills up, a quota is reached) is
// never reported as stored: the user is told, and no half list is left for
// the loader to take as the whole one. The failure is a real one: a file size
// limit on the process makes write(2) fail at a chosen byte.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

#include "data/DataArea.h"
#include "platform/Cp932.h"
#include "support/FaultServer.h"
#include "support/ScratchDirectory.h"
#include "whitelist/ListDownload.h"
#include "whitelist/SiteList.h"

namespace fs = std::filesystem;

namespace {

// Files of this process can't grow beyond the limit while the object lives;
// a write past it fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_previous);
    m_previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limited{bytes, m_previous.rlim_max};
    m_bApplied = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_previous);
    ::signal(SIGXFSZ, m_previousHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool Applied() const { return m_bApplied; }

 private:
  rlimit m_previous{};
  sighandler_t m_previousHandler = SIG_DFL;
  bool m_bApplied = false;
};

std::string ListOfSites(int count) {
  std::string list = "name,url\n";
  for (int i = 0; i < count; ++i) {
    list += "site" + std::to_string(i) + ",http://127.0.0.1:8642/site" + std::to_string(i) + "/\n";
  }
  return list + "EOF\n";
}

// The list file's size on disk: every LF of the reply, and the one the
// writer adds, becomes CR LF.
std::size_t StoredSize(const std::string& reply) {
  return reply.size() + static_cast<std::size_t>(std::count(reply.begin(), reply.end(), '\n')) + 2;
}

struct LimitCase {
  const char* name;
  std::size_t (*room)(std::size_t whole);  // bytes the file may take
  bool stored;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class ListFileNoLossTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ListFileNoLossTest, AListIsStoredWholeOrReportedAndGone) {
  const LimitCase& c = GetParam();
  ScratchDirectory directory;
  const std::string reply = ListOfSites(200);
  WriteFileBytes(directory / kListFileName, "name,url\r\nold,http://127.0.0.1:8642/old/\r\n");
  FaultServer server(
      [&reply](const ReceivedRequest&, Peer& peer) { peer.Send(HttpResponse(200, reply)); });
  ClearDataArea();
  AppendPair("server_url", server.Url("/tq/file/"));

  std::string result;
  {
    FileSizeLimit limit(c.room(StoredSize(reply)));
    ASSERT_TRUE(limit.Applied());
    result = DownloadSiteList();
  }

  if (c.stored) {
    EXPECT_EQ(result, "");
    EXPECT_EQ(fs::file_size(directory / kListFileName), StoredSize(reply));
  } else {
    EXPECT_EQ(result, Utf8ToCp932("更新でエラーが発生しました。\nサーバー[" +
                                  server.Url("/tq/file/download.php") + "]"));
    EXPECT_FALSE(fs::exists(directory / kListFileName)) << "a half list was left behind";
  }
  ClearDataArea();
  LoadSiteList();
  EXPECT_EQ(GetSiteCount(), c.stored ? 200 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    WriteStops, ListFileNoLossTest,
    ::testing::Values(
        LimitCase{"BeforeTheFirstByte", [](std::size_t) -> std::size_t { return 0; }, false},
        LimitCase{"InTheMiddle", [](std::size_t whole) { return whole / 2; }, false},
        LimitCase{"InTheLastLineEnd", [](std::size_t whole) { return whole - 1; }, false},
        LimitCase{"NotAtAllAsTheWholeListFits", [](std::size_t whole) { return whole; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
