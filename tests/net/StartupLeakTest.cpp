// The start-up data steps (settings, download, list) hold no memory beyond
// the data area once they are done, on the paths a user meets most: a list
// arrives, the server is down, the server answers with an error page. In the
// sanitizer build the leak checker runs right after the steps, so a leak fails
// the very case that caused it; the normal build checks the outcomes alone.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/Startup.h"
#include "data/DataArea.h"
#include "support/FaultServer.h"
#include "support/ListdProcess.h"
#include "support/ScratchDirectory.h"

#if defined(__SANITIZE_ADDRESS__)
#define TORVANE_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVANE_LEAK_CHECKED 1
#endif
#endif

#ifdef TORVANE_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace {

bool NoLeakSoFar() {
#ifdef TORVANE_LEAK_CHECKED
  return __lsan_do_recoverable_leak_check() == 0;
#else
  return true;
#endif
}

enum class Server { Listd, Down, ErrorPage };

struct StartupCase {
  const char* name;
  Server server;
  bool listLoaded;  // false: the download's message was shown instead
};

// Failures name the case rather than dump its bytes.
void PrintTo(const StartupCase& c, std::ostream* out) { *out << c.name; }

class StartupLeakTest : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupLeakTest, LeavesNothingBehindButTheDataArea) {
  const StartupCase& c = GetParam();
  ScratchDirectory directory;
  std::unique_ptr<ListdProcess> listd;
  std::unique_ptr<FaultServer> faulty;
  std::string serverUrl = "http://127.0.0.1:1/tq/file/";  // nothing listens on port 1
  if (c.server == Server::Listd) {
    listd = std::make_unique<ListdProcess>();
    serverUrl = listd->ServerUrl();
  } else if (c.server == Server::ErrorPage) {
    faulty = std::make_unique<FaultServer>([](const ReceivedRequest&, Peer& peer) {
      peer.Send(HttpResponse(500, "<html><body>Internal error</body></html>"));
    });
    serverUrl = faulty->Url("/tq/file/");
  }
  WriteFileBytes(directory / "Torvane.ini", "[server]\r\nurl=" + serverUrl + "\r\n");

  std::optional<std::string> shown;
  const std::string result =
      RunStartupDataSteps([&](const std::string& message) { shown = message; });

  EXPECT_EQ(shown.has_value(), !c.listLoaded) << result;
  EXPECT_EQ(GetSiteCount() > 0, c.listLoaded);
  EXPECT_EQ(GetPendingUrl(), "None");
  ClearDataArea();
  EXPECT_TRUE(NoLeakSoFar()) << "the leak report above names the allocation";
}

INSTANTIATE_TEST_SUITE_P(Paths, StartupLeakTest,
                         ::testing::Values(StartupCase{"ListArrives", Server::Listd, true},
                                           StartupCase{"ServerDown", Server::Down, false},
                                           StartupCase{"ErrorPage", Server::ErrorPage, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
