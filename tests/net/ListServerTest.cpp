// torvane-listd as browsers, administrators and hostile clients meet it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "support/ChildProcess.h"
#include "support/ListdProcess.h"
#include "support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

// True once answer holds a whole response: its head and Content-Length bytes.
bool IsComplete(const std::string& answer) {
  // Nothing can be judged until the blank line that ends the head has arrived.
  const auto headEnd = answer.find("\r\n\r\n");
  if (headEnd == std::string::npos) return false;
  const auto length = answer.find("Content-Length: ");
  // A Content-Length found only after the head belongs to the body, so the answer then counts as
  // complete once its head is in, and Exchange stops reading.
  if (length == std::string::npos || length > headEnd) return true;
  // The body is everything after the four-byte blank line, and stoul stops at the CR after the
  // digits. Example: a head ending at offset 100 with Content-Length: 5 is complete once the
  // answer holds 109 bytes.
  return answer.size() - headEnd - 4 >= std::stoul(answer.substr(length + 16));
}

// Sends raw request bytes and reads one answer (or up to the server's close:
// a bad request may leave the connection open).
std::string Exchange(int port, const std::string& request) {
  // Each exchange uses a new connection to the loopback address, and the socket is closed on every
  // path, including a failed connect.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  // MSG_NOSIGNAL keeps a server that has already closed from ending the test with SIGPIPE. The
  // request goes out in a single send call, whose result is only checked for failure.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) >= 0) {
    char buffer[4096];
    ssize_t n;
    // Reading stops at a complete answer, at the server's close (recv returns 0) or at an error. A
    // truncated answer is returned as it stands, so the status and body checks fail on it.
    while (!IsComplete(answer) && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
      answer.append(buffer, n);
    }
  }
  ::close(fd);
  // An empty answer means the connect or send failed or the server closed without replying;
  // StatusOf turns it into 0.
  return answer;
}

// Content-Length is the body's byte count. The default type is a form, and a test can pass any
// other type to see how the server handles it.
std::string Post(const std::string& path, const std::string& body,
                 const std::string& type = "application/x-www-form-urlencoded") {
  return "POST " + path +
         " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: " + type +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string Request(const std::string& method, const std::string& target) {
  return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

// The three digits of "HTTP/1.1 200 OK" sit at bytes 9 to 11. An answer of 12 bytes or fewer, an
// empty one included, gives 0, which matches no expected status.
int StatusOf(const std::string& answer) {
  return answer.size() > 12 ? std::stoi(answer.substr(9, 3)) : 0;
}

// The body starts after the first blank line; an answer without one has no body.
std::string BodyOf(const std::string& answer) {
  const auto at = answer.find("\r\n\r\n");
  return at == std::string::npos ? "" : answer.substr(at + 4);
}

// This is the list an old, missing or malformed date must get back byte for byte.
std::string DemoList() { return ReadFileBytes(fs::path(TORVANE_SOURCE_DIR) / "demo/list.csv"); }

// header is matched as a whole line, CR LF included, anywhere in the answer.
struct Case {
  const char* name;
  std::string request;
  int status;
  std::string body;         // exact body expected; "*" for any
  std::string header = "";  // a header line the answer must hold
};

TEST(ListServer, AnswersEachRequestProperly) {
  ListdProcess server;
  const std::string list = DemoList();
  const std::string download = "/tq/file/download.php";
  // A date in the future gets the short answer "pc", while any date that is old, missing,
  // malformed or followed by extra bytes gets the whole list. Bodies over the limit get 413
  // whatever their type, and other methods on the script get 405. Paths that climb out of the page
  // directory, even percent-encoded, get 404, and so do paths that start with two slashes, which
  // receive no redirect.
  const Case cases[] = {
      {"old date", Post(download, "date=1970/01/01 09:00:00"), 200, list},
      {"future date", Post(download, "date=2999/01/01 00:00:00"), 200, "pc"},
      {"future date, form-encoded", Post(download, "date=2999%2F01%2F01+00%3A00%3A00"), 200, "pc"},
      {"among other fields", Post(download, "x=1&date=2999/01/01 00:00:00&y"), 200, "pc"},
      {"no date", Post(download, ""), 200, list},
      {"malformed date", Post(download, "date=yesterday"), 200, list},
      {"date with trailing bytes", Post(download, "date=2999/01/01 00:00:00x"), 200, list},
      {"another content type", Post(download, "date=2999/01/01 00:00:00", "text/plain"), 200, "pc"},
      {"too large a body", Post(download, "date=" + std::string(9000, '1')), 413, "*"},
      {"too large, not a form", Post(download, std::string(9000, '1'), "text/plain"), 413, "*"},
      {"GET of the script", Request("GET", download), 405, "*", "Allow: POST"},
      {"PUT of the script", Post(download, "x").replace(0, 4, "PUT"), 405, "*", "Allow: POST"},
      {"DELETE of the script", Request("DELETE", download), 405, "*"},
      {"the start page", Request("GET", "/tq/startpage/"), 200, "*",
       "Content-Type: text/html; charset=utf-8"},
      {"a directory without its slash", Request("GET", "/demo/sakura?a=1"), 301, "*",
       "Location: /demo/sakura/?a=1"},
      {"no redirect off the server", Request("GET", "//demo/sakura"), 404, "*"},
      {"out of the page directory", Request("GET", "/../../../../etc/passwd"), 404, "*"},
      {"encoded way out", Request("GET", "/%2e%2e/%2e%2e/%2e%2e/etc/passwd"), 404, "*"},
      {"a missing page", Request("GET", "/no/such/page.html"), 404, "*"},
      {"POST elsewhere", Post("/tq/other.php", "date="), 404, "*"},
      {"not HTTP", "HELLO\r\n\r\n", 400, "*"},
  };
  // Each case runs on its own connection, so a request that leaves the connection broken cannot
  // spoil the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string answer = Exchange(server.Port(), c.request);
    // On failure, only the first 200 bytes of the answer are printed.
    EXPECT_EQ(StatusOf(answer), c.status) << answer.substr(0, 200);
    if (c.body != "*") {
      EXPECT_EQ(BodyOf(answer), c.body);
    }
    if (!c.header.empty()) {
      EXPECT_NE(answer.find(c.header + "\r\n"), std::string::npos);
    }
  }
  // One plain GET after all the bad requests shows that the server survived them.
  EXPECT_EQ(StatusOf(Exchange(server.Port(), Request("GET", "/tq/error/"))), 200)
      << "still serving after all of that";
}

TEST(ListServer, ServesTheListUnderAnotherPrefixAndFromAnotherFile) {
  ScratchDirectory dir;
  // This list has LF line ends and must come back unchanged, which shows that the server sends the
  // file as it is.
  WriteFileBytes(dir / "mine.csv", "header\nsite,http://127.0.0.1:1/\n");
  fs::create_directories(dir / "pages/x");
  WriteFileBytes(dir / "pages/x/index.html", "<p>x</p>");
  ListdProcess server({"--list", (dir / "mine.csv").string(), "--pages", (dir / "pages").string(),
                       "--prefix", "/lists"});
  // With the prefix /lists the script lives at /lists/download.php, and the default path then
  // gives 404.
  EXPECT_EQ(BodyOf(Exchange(server.Port(), Post("/lists/download.php", "date="))),
            "header\nsite,http://127.0.0.1:1/\n");
  EXPECT_EQ(StatusOf(Exchange(server.Port(), Post("/tq/file/download.php", "date="))), 404);
  EXPECT_EQ(BodyOf(Exchange(server.Port(), Request("GET", "/x/"))), "<p>x</p>");

  // A list that disappears is an error for the browser, never an empty list.
  fs::remove(dir / "mine.csv");
  // The file is read per request, so removing it shows up at once as 503.
  EXPECT_EQ(StatusOf(Exchange(server.Port(), Post("/lists/download.php", "date="))), 503);
}

TEST(ListServer, LogsEachRequestAndStopsCleanlyOnSignal) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    ListdProcess server;
    Exchange(server.Port(), Post("/tq/file/download.php", "date="));
    // Waiting for the access log line on stdout before stopping keeps the stop from racing the log
    // write.
    EXPECT_TRUE(server.Process().WaitForOutput("\"POST /tq/file/download.php HTTP/1.1\" 200 ",
                                               std::chrono::seconds(30)));
    // 0 means a normal exit; a death by signal would decode to 128 plus the signal number.
    EXPECT_EQ(server.Process().Stop(signal), 0);
    EXPECT_NE(server.Process().Out().find("torvane-listd: stopped"), std::string::npos);
    EXPECT_EQ(server.Process().Err(), "");
  }
  // A stop that comes while the server is still getting ready is not lost.
  ListdProcess justStarted;
  // The server is stopped straight after start, with no request first.
  EXPECT_EQ(justStarted.Process().Stop(SIGTERM), 0);
}

TEST(ListServer, RefusesToStartWithoutItsFilesOrPort) {
  const std::string program = ListdProcess::DefaultProgram();
  // This running server holds a port, so the first case asks for the same one and must fail to
  // bind.
  ListdProcess running;
  const std::string taken = "127.0.0.1:" + std::to_string(running.Port());
  struct Startup {
    std::vector<std::string> argv;
    int status;
    const char* message;
  };
  // Status 1 is expected when a port, file or directory cannot be used, and status 2 for a bad
  // command line.
  const Startup cases[] = {
      {{program, "--listen", taken}, 1, "cannot listen on "},
      {{program, "--listen", "127.0.0.1:0", "--list", "/no/such/list.csv"}, 1, "/no/such/list.csv"},
      {{program, "--listen", "127.0.0.1:0", "--pages", "/no/such/dir"}, 1, "/no/such/dir"},
      {{program, "--listen", "nowhere"}, 2, "HOST:PORT"},
      {{program, "--colour"}, 2, "unknown option --colour"},
      {{program, "--threads", "0"}, 2, "--threads"},
  };
  for (const Startup& c : cases) {
    // The last argument is enough to tell the cases apart in a failure trace.
    SCOPED_TRACE(c.argv.back());
    const ProcessResult result = RunToEnd(c.argv);
    EXPECT_EQ(result.status, c.status);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  const ProcessResult help = RunToEnd({program, "--help"});
  EXPECT_EQ(help.status, 0);
  // --help exits 0 and names each option on stdout.
  for (const char* option : {"--listen", "--list", "--pages", "--prefix", "--threads"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
}

}  // namespace
