// The start-up of the window mode against a real list server.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "GuiHarness.h"
#include "PageServer.h"
#include "app/gtk/TorvaneApp.h"
#include "browser/gtk/ChildFrame.h"
#include "data/DataArea.h"
#include "frame/gtk/MainFrame.h"
#include "platform/Cp932.h"
#include "support/ListdProcess.h"
#include "support/ScratchDirectory.h"

namespace {

using StartupTest = GuiTest;

void WriteSettings(const std::string& serverUrl, const std::string& startPage) {
  WriteFileBytes("Torvane.ini", "[server]\r\nurl=" + serverUrl +
                                    "\r\n[client]\r\nstartpage=" + startPage + "\r\n");
}

// A loopback port that nothing listens on.
int ClosedPort() {
  // Binding to port 0 on loopback lets the kernel pick a free port, getsockname reads which one it
  // was, and closing the socket leaves that port with no listener.
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(probe, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  // sin_port is in network byte order, so ntohs turns it into the number that goes into the URL.
  return ntohs(address.sin_port);
}

TEST_F(StartupTest, FirstWindowOpensTheStartPageWithTheDownloadedList) {
  ScratchDirectory folder;
  ListdProcess listd;
  const std::string startPage = listd.BaseUrl() + "tq/startpage/";
  WriteSettings(listd.ServerUrl(), startPage);
  auto app = CTorvaneApp::create();
  // Any message box would be answered with OK; Answered() staying false further down shows that
  // the start-up raised none.
  WindowAnswerer noBox("message-box", "OK");

  ASSERT_TRUE(app->InitInstance());
  CMainFrame& frame = *app->GetMainFrame();
  ASSERT_EQ(frame.GetBrowserWindowCount(), 1);
  CChildFrame& first = *frame.GetBrowserWindow(0);
  // The child window's text is the start-page address itself, and it is checked before the page
  // has finished loading.
  EXPECT_EQ(first.GetWindowText(), startPage);
  EXPECT_TRUE(WaitForPage(first.GetView().GetWebView(), startPage));
  EXPECT_EQ(frame.get_title(), "Brenmoor");
  EXPECT_TRUE(frame.get_visible());
  EXPECT_FALSE(noBox.Answered());
  ASSERT_EQ(GetSiteCount(), 4);
  EXPECT_EQ(Cp932ToUtf8(GetSiteName(0)), "さくら写真館");
  EXPECT_EQ(GetPendingUrl(), "None");
}

TEST_F(StartupTest, DownloadFailureIsShownBeforeTheWindowWhichStillOpens) {
  ScratchDirectory folder;
  PageServer pages;
  pages.AddPage("/start/", "<html><body>start</body></html>");
  // The list server address points at a port with no listener, so the download at start-up fails
  // while the start page still comes from PageServer.
  const std::string serverUrl = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/tq/file/";
  WriteSettings(serverUrl, pages.Url("/start/"));
  auto app = CTorvaneApp::create();
  WindowAnswerer answer("message-box", "OK");

  ASSERT_TRUE(app->InitInstance());
  ASSERT_TRUE(answer.Answered());
  EXPECT_EQ(
      answer.Seen().texts,
      std::vector<std::string>{"サーバーと接続できませんでした\nサーバー[" + serverUrl + "]"});
  EXPECT_EQ(answer.Seen().otherWindows, 0) << "the message comes before any window of ours";
  CMainFrame& frame = *app->GetMainFrame();
  EXPECT_TRUE(frame.get_visible());
  ASSERT_EQ(frame.GetBrowserWindowCount(), 1);
  EXPECT_TRUE(WaitForPage(frame.GetBrowserWindow(0)->GetView().GetWebView(), pages.Url("/start/")));
  // With the download failed, the site list stays empty.
  EXPECT_EQ(GetSiteCount(), 0);
}

}  // namespace
