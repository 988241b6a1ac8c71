// The list download: what it posts, what it returns and what it leaves in
// the list file, against the bundled list server and against servers that
// misbehave.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>

#include "data/DataArea.h"
#include "platform/Cp932.h"
#include "support/FaultServer.h"
#include "support/ListdProcess.h"
#include "support/ScratchDirectory.h"
#include "whitelist/HttpClient.h"
#include "whitelist/ListDownload.h"
#include "whitelist/SiteList.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string NoConnection(const std::string& serverUrl) {
  // The connection message names the server URL as stored, without the script name, and is
  // compared in CP932 as the download returns it.
  return Utf8ToCp932("サーバーと接続できませんでした\nサーバー[" + serverUrl + "]");
}

void UseServer(const std::string& serverUrl) {
  // Only server_url is left in the data area, so each case starts from the same settings.
  ClearDataArea();
  AppendPair("server_url", serverUrl);
}

// Pins the process's time zone for one test, so that local times are known.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // The previous TZ, or its absence, is kept so the destructor can restore it; tzset makes
    // localtime see each change.
    if (const char* old = std::getenv("TZ")) m_old = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (m_old) {
      ::setenv("TZ", m_old->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> m_old;
};

void SetModificationTime(const fs::path& path, std::time_t when) {
  // The access and modification times are both set, to the same second.
  const timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

constexpr const char* kOldList = "old list\r\n";

struct ReplyCase {
  const char* name;
  std::string reply;                    // the whole HTTP answer
  // "connection" stands for the connection message, since the URL in it is known only once the
  // server is running.
  std::string result;                   // "" / "pc" / "connection" for the connection message
  std::optional<std::string> listFile;  // afterwards; nullopt: the old list untouched
};

TEST(ListDownload, ResultAndListFileFollowTheReply) {
  const ReplyCase cases[] = {
      {"up to date", HttpResponse(200, "pc"), "pc", std::nullopt},
      {"pc and a line end is a list", HttpResponse(200, "pc\n"), "", "pc\r\n\r\n"},
      {"PC is a list", HttpResponse(200, "PC"), "", "PC\r\n"},
      {"a list", HttpResponse(200, "h\na,http://a/\n"), "", "h\r\na,http://a/\r\n\r\n"},
      {"a list up to its zero byte", HttpResponse(200, std::string("h\nb,u\0junk", 10)), "",
       "h\r\nb,u\r\n"},
      {"a reply starting with a zero byte is empty", HttpResponse(200, std::string("\0pc", 3)),
       "connection", std::nullopt},
      {"empty body", HttpResponse(200, ""), "connection", std::nullopt},
      {"404 with a body", HttpResponse(404, "<html>gone</html>"), "connection", std::nullopt},
      {"500 with a body", HttpResponse(500, "<html>oops</html>"), "connection", std::nullopt},
      {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nh\na,b\n", "connection",
       std::nullopt},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    // An old list is written first so that an untouched file can be told from a rewritten one.
    WriteFileBytes(dir / kListFileName, kOldList);
    FaultServer server([&](const ReceivedRequest&, Peer& peer) { peer.Send(c.reply); });
    const std::string serverUrl = server.Url("/tq/file/");
    UseServer(serverUrl);

    const std::string result = DownloadSiteList();

    EXPECT_EQ(result, c.result == "connection" ? NoConnection(serverUrl) : c.result);
    EXPECT_EQ(ReadFileBytes(dir / kListFileName), c.listFile.value_or(kOldList));
  }
}

TEST(ListDownload, FailuresOfTheExchangeLeaveTheListFileAlone) {
  struct Case {
    const char* name;
    Responder responder;
  };
  const Case cases[] = {{"reset mid-body",
                         [](const ReceivedRequest&, Peer& peer) {
                           peer.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nh\na,b\n");
                           peer.Pause(100ms);
                           peer.Reset();
                         }},
                        {"redirect loop",
                         [](const ReceivedRequest& request, Peer& peer) {
                           // Each reply sends the client back to the address it just asked for, so
                           // the redirects never end.
                           peer.Send(HttpResponse(302, "", "Location: " + request.target + "\r\n"));
                         }},
                        {"redirect to file", [](const ReceivedRequest&, Peer& peer) {
                           peer.Send(HttpResponse(301, "", "Location: file:///etc/passwd\r\n"));
                         }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    WriteFileBytes(dir / kListFileName, kOldList);
    FaultServer server(c.responder);
    UseServer(server.Url("/tq/file/"));
    EXPECT_EQ(DownloadSiteList(), NoConnection(server.Url("/tq/file/")));
    EXPECT_EQ(ReadFileBytes(dir / kListFileName), kOldList);
  }
}

TEST(ListDownload, PostsTheListFileTimeInLocalTime) {
  // JST-9 is nine hours ahead of UTC, so 04:45:09 UTC is posted as 13:45:09, and time zero as
  // 1970/01/01 09:00:00.
  ScopedTimeZone tokyo("JST-9");
  ScratchDirectory dir;
  FaultServer server(
      [](const ReceivedRequest&, Peer& peer) { peer.Send(HttpResponse(200, "pc")); });
  UseServer(server.Url("/tq/file/"));

  // With no list file the zero time is posted, and the "pc" answer leaves the file still missing
  // until it is written below.
  EXPECT_EQ(DownloadSiteList(), "pc");
  WriteFileBytes(dir / kListFileName, kOldList);
  SetModificationTime(dir / kListFileName, 1714538709);  // 2024-05-01 04:45:09 UTC
  EXPECT_EQ(DownloadSiteList(), "pc");

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].body, "date=1970/01/01 09:00:00") << "no list file: the zero time";
  EXPECT_EQ(requests[1].body, "date=2024/05/01 13:45:09");
  // The script name is appended to the stored URL.
  EXPECT_EQ(requests[0].target, "/tq/file/download.php");
}

TEST(ListDownload, AppendsTheScriptNameToTheServerUrlAsStored) {
  ScratchDirectory dir;
  FaultServer server(
      [](const ReceivedRequest&, Peer& peer) { peer.Send(HttpResponse(200, "pc")); });
  // No slash is inserted, so "/tq/file" joined with "download.php" gives "/tq/filedownload.php".
  UseServer(server.Url("/tq/file"));
  EXPECT_EQ(DownloadSiteList(), "pc");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].target, "/tq/filedownload.php");
}

TEST(ListDownload, WithoutAServerUrlNothingIsAsked) {
  ScratchDirectory dir;
  WriteFileBytes(dir / kListFileName, kOldList);
  // Both stored values give the same message, and no request is made.
  for (const char* stored : {"", "Non"}) {
    ClearDataArea();
    AppendPair("server_url", stored);
    EXPECT_EQ(DownloadSiteList(), Utf8ToCp932("サーバーURLを設定してください"));
  }
  EXPECT_EQ(ReadFileBytes(dir / kListFileName), kOldList);
}

TEST(ListDownload, AListThatCannotBeStoredIsReported) {
  ScratchDirectory dir;
  // A directory in place of the list file makes the write fail. This message names the full script
  // URL, unlike the connection message.
  fs::create_directory(dir / kListFileName);  // in the way of the list file
  FaultServer server(
      [](const ReceivedRequest&, Peer& peer) { peer.Send(HttpResponse(200, "h\na,b\n")); });
  UseServer(server.Url("/tq/file/"));
  EXPECT_EQ(DownloadSiteList(), Utf8ToCp932("更新でエラーが発生しました。\nサーバー[" +
                                            server.Url("/tq/file/download.php") + "]"));
  EXPECT_TRUE(fs::is_directory(dir / kListFileName));
}

// The production limits, not shortened: a server that accepts the request
// and never answers is given up on after its thirty seconds of silence.
TEST(ListDownload, ASilentServerIsGivenUpOnWithTheRealLimits) {
  // This test takes about thirty seconds, the real silence limit.
  ScratchDirectory dir;
  FaultServer server([](const ReceivedRequest&, Peer& peer) { peer.Pause(10min); });
  UseServer(server.Url("/tq/file/"));
  EXPECT_EQ(DownloadSiteList(), NoConnection(server.Url("/tq/file/")));
  EXPECT_FALSE(fs::exists(dir / kListFileName));
}

// The exchange with torvane-listd, as a browser at start-up has it.
class WithListServer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The served list gets a fixed time, and listd runs in the same zone as the test, so both
    // sides agree on local times.
    WriteFileBytes(m_serverList, m_listBytes);
    SetModificationTime(m_serverList, m_listTime);
    m_server = std::make_unique<ListdProcess>(
        std::vector<std::string>{"--list", m_serverList.string()}, ListdProcess::DefaultProgram(),
        std::vector<std::string>{"TZ=JST-9"});
    UseServer(m_server->ServerUrl());
  }

  // Members are built in order, so the zone is set and m_dir exists before m_serverList is formed
  // from it.
  ScopedTimeZone m_zone{"JST-9"};
  ScratchDirectory m_dir;
  fs::path m_serverList = m_dir / "served.csv";
  std::string m_listBytes = Utf8ToCp932("サイト名,URL\nさくら,http://127.0.0.1:1/s/\n");
  std::time_t m_listTime = 1714538709;
  std::unique_ptr<ListdProcess> m_server;
};

TEST_F(WithListServer, SendsTheListThenSaysItIsCurrentUntilTheListChanges) {
  EXPECT_EQ(DownloadSiteList(), "");
  std::string stored = m_listBytes;
  // at += 2 steps past the inserted CR and LF, so each LF is replaced only once.
  for (std::size_t at = 0; (at = stored.find('\n', at)) != std::string::npos; at += 2) {
    stored.replace(at, 1, "\r\n");
  }
  // Besides the CRLF line ends, the stored file gains one extra CRLF at its end.
  EXPECT_EQ(ReadFileBytes(m_dir / kListFileName), stored + "\r\n") << "stored in text mode";

  // The stored list is newer than the server's: nothing to send.
  EXPECT_EQ(DownloadSiteList(), "pc");
  // Exactly as old as the server's list still counts as current.
  SetModificationTime(m_dir / kListFileName, m_listTime);
  // The download compares times to the second, so equal times count as current.
  EXPECT_EQ(DownloadSiteList(), "pc");
  // A second older: the list again.
  SetModificationTime(m_dir / kListFileName, m_listTime - 1);
  EXPECT_EQ(DownloadSiteList(), "");

  // The administrator edits the list: the next browser gets it.
  const std::string edited = m_listBytes + Utf8ToCp932("ふじ,http://127.0.0.1:1/f/\n");
  WriteFileBytes(m_serverList, edited);
  // The edited list is dated a minute in the future, so it is newer than the list file just
  // stored.
  SetModificationTime(m_serverList, std::time(nullptr) + 60);
  EXPECT_EQ(DownloadSiteList(), "");
  EXPECT_EQ(LoadSiteList(), 1);
  // The heading line is not counted, so the two sites are at indices 0 and 1, with the added one
  // at 1.
  ASSERT_EQ(GetSiteCount(), 2);
  EXPECT_EQ(GetSiteName(1), Utf8ToCp932("ふじ"));
  EXPECT_EQ(GetSiteUrl(1), "http://127.0.0.1:1/f/");
}

TEST_F(WithListServer, AServerThatStoppedLeavesTheListFileAlone) {
  WriteFileBytes(m_dir / kListFileName, kOldList);
  // Destroying the process stops the server, so the stored URL now points at nothing.
  m_server.reset();
  EXPECT_EQ(DownloadSiteList(), NoConnection(GetPairValue("server_url")));
  EXPECT_EQ(ReadFileBytes(m_dir / kListFileName), kOldList);
}

}  // namespace
