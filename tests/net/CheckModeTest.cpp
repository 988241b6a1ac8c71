// `torvane --check`, run as an administrator would run it: in a directory of
// its own, against torvane-listd serving the demo list.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ChildProcess.h"
#include "support/ListdProcess.h"
#include "support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

// TORVANE_BINARY_DIR is a string literal that the compiler joins with "/torvane".
const std::string kTorvane = TORVANE_BINARY_DIR "/torvane";

// No display to be had: the check must never need one.
const std::vector<std::string> kNoDisplay{"DISPLAY=", "WAYLAND_DISPLAY="};

// Extra arguments go after --check, in the order given; the program runs in the scratch directory
// with the display variables emptied.
ProcessResult Check(const ScratchDirectory& dir, std::vector<std::string> urls = {}) {
  std::vector<std::string> argv{kTorvane, "--check"};
  argv.insert(argv.end(), urls.begin(), urls.end());
  return RunToEnd(argv, dir.Path(), kNoDisplay);
}

void PointSettingsAt(const ScratchDirectory& dir, const std::string& serverUrl) {
  // The settings use CRLF line ends, and the second test compares these same bytes afterwards.
  WriteFileBytes(dir / "Torvane.ini", "[server]\r\nurl=" + serverUrl + "\r\n");
}

TEST(CheckMode, PrintsTheDemoListInUtf8) {
  ListdProcess server;
  ScratchDirectory dir;
  PointSettingsAt(dir, server.ServerUrl());
  const ProcessResult result = Check(dir);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "さくら写真館\thttp://127.0.0.1:8642/demo/sakura/\n"
            "富士山ガイド\thttp://127.0.0.1:8642/demo/fuji/\n"
            "京都観光案内\thttp://127.0.0.1:8642/demo/kyoto/\n"
            "社内ポータル\thttp://127.0.0.1:8642/tq/startpage/\n");
  // The downloaded list file is gone by the time the check ends.
  EXPECT_FALSE(fs::exists(dir / "Torvane.csv")) << "loaded lists are deleted";
  EXPECT_EQ(ReadFileBytes(dir / "Torvane.ini"), "[server]\r\nurl=" + server.ServerUrl() + "\r\n")
      << "the check writes no settings";
}

TEST(CheckMode, JudgesEachAddressAsTheBrowserWould) {
  ListdProcess server;
  ScratchDirectory dir;
  PointSettingsAt(dir, server.ServerUrl());
  // Only the exact listed address with its trailing slash is allowed. Without the slash, with an
  // upper-case scheme or with an unlisted path, an address is refused. about:blank and the start
  // page pass, "--" prints nothing, and "-x" after it is judged as an address and refused.
  const ProcessResult result =
      Check(dir, {"http://127.0.0.1:8642/demo/sakura/", "http://127.0.0.1:8642/demo/sakura",
                  "HTTP://127.0.0.1:8642/demo/sakura/", "http://127.0.0.1:8642/demo/outside/",
                  "about:blank", "http://127.0.0.1:8642/tq/startpage/", "--", "-x"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "allow\thttp://127.0.0.1:8642/demo/sakura/\n"
            "refuse\thttp://127.0.0.1:8642/demo/sakura\n"
            "refuse\tHTTP://127.0.0.1:8642/demo/sakura/\n"
            "refuse\thttp://127.0.0.1:8642/demo/outside/\n"
            "allow\tabout:blank\n"
            "allow\thttp://127.0.0.1:8642/tq/startpage/\n"
            "refuse\t-x\n");
}

TEST(CheckMode, ReportsAFailedDownloadAndGoesOn) {
  ScratchDirectory dir;
  int closedPort = 0;
  {
    ListdProcess gone;
    closedPort = gone.Port();
  }
  const std::string serverUrl = "http://127.0.0.1:" + std::to_string(closedPort) + "/tq/file/";
  PointSettingsAt(dir, serverUrl);
  const ProcessResult result = Check(dir, {"about:blank", "http://127.0.0.1:8642/demo/sakura/"});
  EXPECT_EQ(result.status, 0);
  // The failure goes to stderr as two lines naming the configured URL, and the exit status stays 0
  // because the addresses are still judged.
  EXPECT_EQ(result.err, "サーバーと接続できませんでした\nサーバー[" + serverUrl + "]\n");
  // With no list loaded, only about:blank is allowed.
  EXPECT_EQ(result.out, "allow\tabout:blank\nrefuse\thttp://127.0.0.1:8642/demo/sakura/\n");
}

TEST(CheckMode, RefusesACommandLineItCannotFollow) {
  ScratchDirectory dir;
  // An unknown option gives status 2, a usage message and nothing on stdout.
  const ProcessResult result = RunToEnd({kTorvane, "--check", "--verbose"}, dir.Path(), kNoDisplay);
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("usage: torvane --check"), std::string::npos);
  EXPECT_EQ(result.out, "");
}

}  // namespace
