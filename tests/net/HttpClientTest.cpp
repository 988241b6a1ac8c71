// The HTTP client against servers on loopback that answer well and badly.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "support/FaultServer.h"
#include "support/ScopedEnvironment.h"
#include "whitelist/HttpClient.h"

namespace {

using namespace std::chrono_literals;

// Limits scaled down so that slow servers are caught in seconds; the
// production values are exercised by the list download's own tests.
HttpLimits QuickLimits() {
  HttpLimits limits;
  // These are much shorter than the real limits, so a stalled or dripping server fails a case
  // within seconds.
  limits.connectTimeout = 5s;
  limits.slowWindow = 2s;
  limits.totalTimeout = 20s;
  return limits;
}

struct Outcome {
  bool gotReply = false;
  // The terminating zero is dropped from the copy because the client adds one after the body.
  std::string reply;  // every byte given back, the terminating zero excluded
  std::string error;
};

Outcome Post(const std::string& url, const HttpLimits& limits = QuickLimits(),
             const std::string& body = "date=1970/01/01 09:00:00") {
  HttpRequest request;
  request.m_limits = limits;
  // A null return means no reply; m_strError is read in either case so that a failing expectation
  // can show it.
  const char* reply = HttpPostForm(request, url, body);
  Outcome outcome;
  outcome.error = request.m_strError;
  if (reply != nullptr) {
    outcome.gotReply = true;
    EXPECT_FALSE(request.m_reply.empty());
    EXPECT_EQ(request.m_reply.back(), '\0') << "the reply must end in a zero byte";
    // The reply is copied from the buffer rather than from the returned pointer because bodies may
    // contain zero bytes.
    outcome.reply.assign(request.m_reply.begin(), request.m_reply.end() - 1);
  }
  // Every request is closed, whether it succeeded or not.
  HttpCloseRequest(request);
  return outcome;
}

Responder Answer(std::string bytes) {
  // The bytes are captured by value, so the responder can outlive the argument.
  return [bytes](const ReceivedRequest&, Peer& peer) { peer.Send(bytes); };
}

std::string Pattern(std::size_t size) {
  std::string text(size, '\0');
  // The letters follow no short period, so a lost or repeated read would change the body. For
  // example, i=0 gives 'a', i=1 gives 'h', and i=26 gives (182+1)%26 = 1, which is 'b'.
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
  return text;
}

struct ReplyCase {
  const char* name;
  Responder responder;
  bool gotReply;
  std::string reply;
};

// Servers that answer; each case says whether the body comes back, and which.
std::vector<ReplyCase> ReplyCases() {
  // 20000 bytes is more than one read, so the body must be assembled over several reads.
  const std::string big = Pattern(20000);
  return {
      {"list", Answer(HttpResponse(200, "h\nname,http://a/\n")), true, "h\nname,http://a/\n"},
      {"empty body is an empty text", Answer(HttpResponse(200, "")), true, ""},
      {"no content", Answer(HttpResponse(204, "")), true, ""},
      {"body longer than one read", Answer(HttpResponse(200, big)), true, big},
      {"zero byte inside", Answer(HttpResponse(200, std::string("pc\0tail", 7))), true,
       std::string("pc\0tail", 7)},
      {"chunked",
       Answer("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
              "3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n"),
       true, "abcde"},
      {"body ended by close", Answer("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nwhole"), true,
       "whole"},
      {"404 with a body", Answer(HttpResponse(404, "<html>not here</html>")), false, ""},
      {"500 with a body", Answer(HttpResponse(500, "<html>broken</html>")), false, ""},
      {"cut short of its length",
       Answer("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nonly this"),
       false, ""},
      {"chunked body cut", Answer("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nabc"),
       false, ""},
      {"reset mid-body",
       [](const ReceivedRequest&, Peer& peer) {
         // The server sends ten of the hundred announced bytes and pauses, so the client is
         // already reading the body when the reset comes.
         peer.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nsome of it");
         peer.Pause(200ms);
         peer.Reset();
       },
       false, ""},
      {"not HTTP at all", Answer("SSH-2.0-OpenSSH\r\n"), false, ""},
      {"closed without a word", [](const ReceivedRequest&, Peer&) {}, false, ""},
  };
}

TEST(HttpClient, RepliesComeBackWholeOrNotAtAll) {
  // Each case gets a fresh server, so no connection or request record carries over between cases.
  for (const ReplyCase& c : ReplyCases()) {
    SCOPED_TRACE(c.name);
    FaultServer server(c.responder);
    const Outcome outcome = Post(server.Url("/tq/file/download.php"));
    // On a mismatch the client's own error text is printed.
    EXPECT_EQ(outcome.gotReply, c.gotReply) << outcome.error;
    EXPECT_EQ(outcome.reply, c.reply);
  }
}

TEST(HttpClient, SendsTheFormPostAsTheListServerExpects) {
  FaultServer server(Answer(HttpResponse(200, "pc")));
  // The spaces, slashes and colons must arrive as written, with no percent-encoding.
  const std::string body = "date=2024/05/01 13:45:09";
  ASSERT_TRUE(Post(server.Url("/tq/file/download.php?x=1"), QuickLimits(), body).gotReply);

  ASSERT_EQ(server.Requests().size(), 1u);
  const ReceivedRequest request = server.Requests()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/tq/file/download.php?x=1");
  EXPECT_EQ(request.version, "HTTP/1.1");
  EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(request.Header("User-Agent"), "Omrik Software HTTP Retriever 1.0");
  EXPECT_EQ(request.Header("Accept"), "*/*");
  EXPECT_EQ(request.Header("Content-Length"), std::to_string(body.size()));
  // The port is part of Host because the server listens on a non-default port.
  EXPECT_EQ(request.Header("Host"), "127.0.0.1:" + std::to_string(server.Port()));
  // The client sends no Expect header, so the body follows the headers at once.
  EXPECT_FALSE(request.HasHeader("Expect"));
  EXPECT_EQ(request.body, body) << "the body travels unencoded";
}

Responder RedirectTo(int status, std::string location) {
  return [=](const ReceivedRequest&, Peer& peer) {
    peer.Send(HttpResponse(status, "moved", "Location: " + location + "\r\n"));
  };
}

TEST(HttpClient, FollowsAFewRedirectsKeepingOrDroppingThePostAsBrowsersDo) {
  struct Case {
    int status;
    const char* secondMethod;
    const char* secondBody;
  };
  // 301, 302 and 303 are followed with a GET that carries no body; 307 and 308 repeat the POST
  // with the same body.
  for (const Case c : {Case{301, "GET", ""}, Case{302, "GET", ""}, Case{303, "GET", ""},
                       Case{307, "POST", "date=x"}, Case{308, "POST", "date=x"}}) {
    SCOPED_TRACE(c.status);
    FaultServer target(Answer(HttpResponse(200, "the list")));
    FaultServer first(RedirectTo(c.status, target.Url("/moved/download.php")));
    const Outcome outcome = Post(first.Url("/tq/file/download.php"), QuickLimits(), "date=x");
    EXPECT_TRUE(outcome.gotReply) << outcome.error;
    EXPECT_EQ(outcome.reply, "the list");
    // The target must see exactly one request, the followed one.
    ASSERT_EQ(target.Requests().size(), 1u);
    EXPECT_EQ(target.Requests()[0].method, c.secondMethod);
    EXPECT_EQ(target.Requests()[0].body, c.secondBody);
  }
}

TEST(HttpClient, RedirectLoopsEndAfterFiveHops) {
  for (int status : {301, 302, 307}) {
    SCOPED_TRACE(status);
    // The server's URL is known only once it exists, so the responder reads it through a pointer
    // filled in right after construction.
    FaultServer* self = nullptr;
    FaultServer server([&self, status](const ReceivedRequest&, Peer& peer) {
      peer.Send(HttpResponse(status, "", "Location: " + self->Url("/again") + "\r\n"));
    });
    self = &server;
    EXPECT_FALSE(Post(server.Url("/tq/file/download.php")).gotReply);
    // Six requests reach the server before the client gives up on the redirects.
    EXPECT_EQ(server.Requests().size(), 6u) << "the first request and five redirects";
  }
}

TEST(HttpClient, RedirectsLeaveNeitherHttpNorHttpsBehind) {
  for (const char* location :
       {"file:///etc/passwd", "ftp://127.0.0.1/list.csv", "gopher://127.0.0.1/", "data:,list"}) {
    SCOPED_TRACE(location);
    FaultServer server(RedirectTo(302, location));
    const Outcome outcome = Post(server.Url("/tq/file/download.php"));
    EXPECT_FALSE(outcome.gotReply);
  }
}

TEST(HttpClient, OnlyHttpAndHttpsAddressesArePosted) {
  // The empty address and text that is no URL are refused in the same way.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/download.php", "not a url", ""}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(Post(url).gotReply);
  }
}

TEST(HttpClient, NoServerMeansNoReply) {
  int closedPort = 0;
  {
    // The server lives only inside this block, so its port is taken from a server that has already
    // stopped.
    FaultServer gone(Answer(""));
    closedPort = gone.Port();
  }
  EXPECT_FALSE(Post("http://127.0.0.1:" + std::to_string(closedPort) + "/download.php").gotReply);
  // A name no resolver can hold: its 64-letter label is refused before any
  // query leaves the machine.
  EXPECT_FALSE(Post("http://" + std::string(64, 'x') + ".invalid/download.php").gotReply);
}

TEST(HttpClient, SlowServersAreGivenUpOn) {
  struct Case {
    const char* name;
    Responder responder;
  };
  const Case cases[] = {
      {"stall before the first byte",
       [](const ReceivedRequest&, Peer& peer) { peer.Pause(10min); }},
      {"stall after the head",
       [](const ReceivedRequest&, Peer& peer) {
         peer.Send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n");
         peer.Pause(10min);
       }},
      {"a byte now and then",
       [](const ReceivedRequest&, Peer& peer) {
         peer.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
         // The loop ends once Send or Pause reports failure, normally because the client has gone.
         while (peer.Send("x") && peer.Pause(500ms)) {
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultServer server(c.responder);
    EXPECT_FALSE(Post(server.Url("/download.php")).gotReply);
  }
}

TEST(HttpClient, NoExchangeOutlastsItsTotalTime) {
  // Fast enough for the rate limit, far too long in all.
  FaultServer server([](const ReceivedRequest&, Peer& peer) {
    peer.Send("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n");
    // At 1000 bytes per 50 ms, about 20000 bytes a second, the 100000000 announced bytes would
    // take well over an hour. The 1.5 second total ends the exchange long before that.
    while (peer.Send(std::string(1000, 'x')) && peer.Pause(50ms)) {
    }
  });
  HttpLimits limits = QuickLimits();
  limits.totalTimeout = 1500ms;
  const Outcome outcome = Post(server.Url("/download.php"), limits);
  EXPECT_FALSE(outcome.gotReply);
}

TEST(HttpClient, RepliesOverTheSizeCapAreRefused) {
  // The real cap, announced: refused before the body is read.
  FaultServer announced(Answer("HTTP/1.1 200 OK\r\nContent-Length: 268435457\r\n\r\nabc"));
  EXPECT_FALSE(Post(announced.Url("/download.php")).gotReply);

  // An endless chunked body, held to a smaller cap to keep the test light.
  FaultServer endless([](const ReceivedRequest&, Peer& peer) {
    peer.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
    // The chunk-size line is hexadecimal, so "1000" announces the 0x1000 bytes that follow.
    const std::string chunk = "1000\r\n" + std::string(0x1000, 'y') + "\r\n";
    while (peer.Send(chunk)) {
    }
  });
  HttpLimits limits = QuickLimits();
  // This caps the body at 1 MiB for the next two servers.
  limits.maxBodyBytes = 1 << 20;
  EXPECT_FALSE(Post(endless.Url("/download.php"), limits).gotReply);

  // Exactly at the cap is still a reply.
  FaultServer atCap(Answer(HttpResponse(200, std::string(1 << 20, 'z'))));
  EXPECT_TRUE(Post(atCap.Url("/download.php"), limits).gotReply);
}

TEST(HttpClient, ProxyVariablesAreIgnored) {
  FaultServer proxy(Answer(HttpResponse(200, "from the proxy")));
  FaultServer server(Answer(HttpResponse(200, "direct")));
  ScopedEnvironment environment;
  for (const char* name :
       {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
    // Every common spelling of the proxy variables points at the proxy server, and no_proxy is
    // emptied below so no address is exempt.
    environment.Set(name, proxy.Url(""));
  }
  environment.Set("no_proxy", "");
  const Outcome outcome = Post(server.Url("/download.php"));
  EXPECT_EQ(outcome.reply, "direct");
  EXPECT_TRUE(proxy.Requests().empty());
}

TEST(HttpClient, ARecordServesOnePostAfterAnother) {
  FaultServer first(Answer(HttpResponse(200, "one")));
  FaultServer second(Answer(HttpResponse(200, "two")));
  // One record is reused: each post replaces the previous reply, and after closing, the reply is
  // empty and further posts return null.
  HttpRequest request;
  const char* reply = HttpPostForm(request, first.Url("/download.php"), "date=");
  ASSERT_NE(reply, nullptr);
  EXPECT_STREQ(reply, "one");
  reply = HttpPostForm(request, second.Url("/download.php"), "date=");
  ASSERT_NE(reply, nullptr);
  EXPECT_STREQ(reply, "two");
  HttpCloseRequest(request);
  EXPECT_TRUE(request.m_reply.empty());
  EXPECT_EQ(HttpPostForm(request, first.Url("/download.php"), "date="), nullptr)
      << "a closed record posts nothing";
}

}  // namespace
