// Browser windows as the user meets them: new windows, popups, closing.
#include <gtest/gtest.h>

#include "BrowserFixture.h"
#include "HandOffRecorder.h"
#include "data/DataArea.h"

namespace {

// The first window takes the start page while the pending address is still None. The second,
// opened through the window action, takes the pending address, and the action leaves that address
// in place.
TEST_F(BrowserTest, NewWindowOpensThePendingUrlWhichStaysSet) {
  frame->OnFileNew();
  SetPendingUrl(listedPage);
  frame->activate_action("win.file-new");
  ASSERT_EQ(frame->GetBrowserWindowCount(), 2);
  CChildFrame& second = *frame->GetBrowserWindow(1);
  EXPECT_EQ(second.GetWindowText(), listedPage);
  EXPECT_TRUE(WaitForPage(ViewOf(second), listedPage));
  EXPECT_EQ(GetPendingUrl(), listedPage);
  EXPECT_EQ(frame->GetActiveBrowserWindow(), &second);
}

TEST_F(BrowserTest, PopupToAListedAddressOpensAsANewWindowOfOurs) {
  CChildFrame& window = OpenWindowOn(startPage);
  const std::vector<std::pair<const char*, std::string>> ways = {
      {"target _blank", "link"},
      {"window.open", "script"},
  };
  for (const auto& [name, way] : ways) {
    SCOPED_TRACE(name);
    const int before = frame->GetBrowserWindowCount();
    if (way == "link") {
      ClickLinkTo(ViewOf(window), listedPage, "_blank");
    } else {
      RunScript(ViewOf(window), "window.open('" + listedPage + "') ? 'opened' : 'blocked'");
    }
    ASSERT_TRUE(WaitUntil([&] { return frame->GetBrowserWindowCount() == before + 1; }));
    // New windows are appended, so the popup's index is the window count from before it opened.
    CChildFrame& popup = *frame->GetBrowserWindow(before);
    EXPECT_EQ(popup.GetWindowText(), listedPage);
    EXPECT_TRUE(WaitForPage(ViewOf(popup), listedPage));
    // A popup does not go through the pending address, which stays at the None set in setup.
    EXPECT_EQ(GetPendingUrl(), "None");
  }
  // Listed popups open in our own windows, so nothing reaches the desktop.
  EXPECT_EQ(HandOff().Addresses(), std::vector<std::string>{});
}

TEST_F(BrowserTest, PopupToAnUnlistedAddressIsHandedOffAndNothingOpens) {
  CChildFrame& window = OpenWindowOn(startPage);
  const std::string byLink = unlisted.Url("/by-link/");
  const std::string byScript = unlisted.Url("/by-script/");
  ClickLinkTo(ViewOf(window), byLink, "_blank");
  ASSERT_TRUE(HandOff().WaitFor(byLink));
  // window.open gives null for a refused popup, so the script yields refused.
  EXPECT_EQ(RunScript(ViewOf(window), "window.open('" + byScript + "') ? 'opened' : 'refused'"),
            "refused");
  ASSERT_TRUE(HandOff().WaitFor(byScript));
  // Settling first ensures that a later second hand-off of either address would show up in the
  // counts below.
  SettleNavigations(ViewOf(window));
  EXPECT_EQ(HandOff().CountOf(byLink), 1);
  EXPECT_EQ(HandOff().CountOf(byScript), 1);
  EXPECT_EQ(frame->GetBrowserWindowCount(), 1);
}

TEST_F(BrowserTest, BlankPopupIsJudgedWhenItsScriptNavigatesIt) {
  CChildFrame& window = OpenWindowOn(startPage);
  const std::string target = unlisted.Url("/later/");
  RunScript(ViewOf(window), "window.popup = window.open(''); 'opened'");
  ASSERT_TRUE(WaitUntil([&] { return frame->GetBrowserWindowCount() == 2; }));
  CChildFrame& popup = *frame->GetBrowserWindow(1);
  // An empty window.open address opens a window on about:blank at once. Only the popup's later
  // navigation is judged and handed off.
  EXPECT_EQ(popup.GetWindowText(), "about:blank");
  RunScript(ViewOf(window), "window.popup.location.href = '" + target + "'; 'sent'");
  ASSERT_TRUE(HandOff().WaitFor(target));
  SettleNavigations(ViewOf(window));
  EXPECT_EQ(HandOff().CountOf(target), 1);
  // The popup was refused the address, so it never shows it.
  EXPECT_NE(CurrentAddress(ViewOf(popup)), target);
}

TEST_F(BrowserTest, ClosingAWindowDestroysItsViewWithoutAsking) {
  CChildFrame& window = OpenWindowOn(startPage);
  bool viewGone = false;
  // The weak reference sets viewGone when the view's object is finalized, which can come after the
  // window count has already dropped.
  g_object_weak_ref(
      G_OBJECT(ViewOf(window)), [](gpointer gone, GObject*) { *static_cast<bool*>(gone) = true; },
      &viewGone);
  frame->CloseBrowserWindow(window);
  EXPECT_EQ(frame->GetBrowserWindowCount(), 0);
  EXPECT_TRUE(WaitUntil([&] { return viewGone; }));
}

TEST_F(BrowserTest, ScriptClosingItsPopupClosesThatWindow) {
  CChildFrame& window = OpenWindowOn(startPage);
  RunScript(ViewOf(window), "window.popup = window.open('" + listedPage + "'); 'opened'");
  ASSERT_TRUE(WaitUntil([&] { return frame->GetBrowserWindowCount() == 2; }));
  RunScript(ViewOf(window), "window.popup.close(); 'closed'");
  // Closing the popup from the opener's script removes its window from the frame's count.
  EXPECT_TRUE(WaitUntil([&] { return frame->GetBrowserWindowCount() == 1; }));
}

}  // namespace
