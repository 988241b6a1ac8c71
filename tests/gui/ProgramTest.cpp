// The torvane program as a user starts it: the real binary, its exit status
// and what it says, against a real list server.
#include <gtest/gtest.h>

#include <filesystem>

#include "PageServer.h"
#include "support/ChildProcess.h"
#include "support/ListdProcess.h"
#include "support/ScratchDirectory.h"

namespace {

const std::string kTorvane = TORVANE_BINARY_DIR "/torvane";

// The program's own environment for one run: its engine data in the test's folder.
std::vector<std::string> Environment(const ScratchDirectory& folder,
                                     std::vector<std::string> more) {
  for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) {
    more.push_back(std::string(name) + "=" + (folder / name).string());
  }
  more.insert(more.end(), {"GTK_A11Y=none", "NO_AT_BRIDGE=1"});
  return more;
}

void WriteSettings(const std::string& serverUrl, const std::string& startPage) {
  WriteFileBytes("Torvane.ini", "[server]\r\nurl=" + serverUrl +
                                    "\r\n[client]\r\nstartpage=" + startPage + "\r\n");
}

// Without a display the program says so in Japanese and stops before it
// reads its settings or asks the list server anything.
TEST(ProgramTest, WithoutADisplayNothingElseRuns) {
  ScratchDirectory folder;
  PageServer listServer;
  WriteSettings(listServer.Url("/tq/file/"), listServer.Url("/start/"));
  const ProcessResult result =
      RunToEnd({kTorvane}, folder.Path(), Environment(folder, {"DISPLAY=", "WAYLAND_DISPLAY="}));
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.err.find("画面に接続できません"), std::string::npos) << result.err;
  EXPECT_EQ(listServer.Requests(), std::vector<std::string>{});
  EXPECT_FALSE(std::filesystem::exists(folder / "Torvane.csv"));
}

// The whole start-up of the installed program: it asks the list server,
// opens its start page and, asked to end after its first page, ends well.
TEST(ProgramTest, StartsAgainstTheListServerAndShowsTheStartPage) {
  ScratchDirectory folder;
  ListdProcess listd;
  WriteSettings(listd.ServerUrl(), listd.BaseUrl() + "tq/startpage/");
  ChildProcess torvane({kTorvane}, folder.Path(),
                       Environment(folder, {"TORVANE_EXIT_AFTER_LOAD=1"}));
  EXPECT_EQ(torvane.Wait(), 0) << torvane.Err();
  EXPECT_TRUE(listd.Process().WaitForOutput("POST /tq/file/download.php", std::chrono::seconds(5)));
  EXPECT_TRUE(listd.Process().WaitForOutput("GET /tq/startpage/", std::chrono::seconds(5)));
}

}  // namespace
