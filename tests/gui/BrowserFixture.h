#pragma once

#include <memory>
#include <string>

#include "GuiHarness.h"
#include "PageServer.h"
#include "browser/gtk/ChildFrame.h"
#include "frame/gtk/MainFrame.h"

// A main frame on the screen and two sites on loopback: "listed", whose
// start page and /listed/ page are on the whitelist, and "unlisted", which
// the browser must never fetch.
class BrowserTest : public GuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens a browser window the way Ctrl+N does and waits for its page.
  CChildFrame& OpenWindowOn(const std::string& address);
  WebKitWebView* ViewOf(CChildFrame& window) { return window.GetView().GetWebView(); }

  // Follows a link to href as a click on it would, from the page of view.
  void ClickLinkTo(WebKitWebView* view, const std::string& href, const std::string& target = "");
  // Waits until the hand-off of a sentinel address: any navigation started
  // before it has been decided by then.
  void SettleNavigations(WebKitWebView* view);

  PageServer listed;
  PageServer unlisted;
  std::string startPage;
  std::string listedPage;
  std::unique_ptr<CMainFrame> frame;
};
