// The whole main window with real browser windows: the ribbon above the
// tabs, the status bar below, the commands through the ribbon, the menu and
// the keyboard, and the real message box.
#include <gtest/gtest.h>

#include "BrowserFixture.h"
#include "data/DataArea.h"
#include "frame_test_helpers.h"
#include "platform/Cp932.h"

namespace {

using MainWindowTest = BrowserTest;

double TopOf(Gtk::Widget& widget, Gtk::Window& window) {
  double x = 0, y = 0;
  widget.translate_coordinates(window, 0, 0, x, y);
  return y;
}

TEST_F(MainWindowTest, RibbonAboveTheTabsAboveTheStatusBar) {
  OpenWindowOn(startPage);
  CFrameChrome& chrome = frame->GetChrome();
  // Positions are read only after the status bar has a height, which shows layout has run; before
  // that every top edge can still be zero and the comparisons below would mean nothing.
  ASSERT_TRUE(WaitUntil([&] { return chrome.StatusBar().get_height() > 0; }));
  // Both rows are measured in the frame's own coordinates, so their top edges can be compared
  // directly even though they sit in different containers.
  EXPECT_LT(TopOf(chrome.Ribbon(), *frame), TopOf(frame->GetTabs(), *frame));
  EXPECT_LT(TopOf(frame->GetTabs(), *frame), TopOf(chrome.StatusBar(), *frame));
  // The title stays the program's name while a page is loaded in the active window.
  EXPECT_EQ(frame->get_title(), "Brenmoor") << "never a page's title";
}

TEST_F(MainWindowTest, OpenSiteFromTheRibbonOpensANewWindowOnItsAddress) {
  OpenWindowOn(startPage);
  // The name is stored in CP932, as the data area holds it; the chooser shows it back in UTF-8.
  AddSiteName(Utf8ToCp932("リスト済みのページ"));
  AddSiteUrl(listedPage);
  // The chooser is filled from the data area only when ShowCurrentData runs, so the site added
  // above appears only after this call.
  frame->GetChrome().ShowCurrentData();
  CRibbonBar& ribbon = frame->GetChrome().Ribbon();
  // The index picks the second entry; the assert confirms that entry is the site just added.
  ribbon.SiteChooser().set_active(1);
  ASSERT_EQ(ribbon.SiteChooser().get_active_text(), "リスト済みのページ");

  ClickWidget(ribbon.OpenSiteButton());
  // The site opens in a second window rather than replacing the page in the first.
  ASSERT_EQ(frame->GetBrowserWindowCount(), 2);
  CChildFrame& window = *frame->GetActiveBrowserWindow();
  EXPECT_EQ(window.GetWindowText(), listedPage);
  EXPECT_TRUE(WaitForPage(ViewOf(window), listedPage));
  EXPECT_EQ(frame->GetTabs().Caption(window).raw(), listedPage);
}

TEST_F(MainWindowTest, SavingShowsTheMessageBoxOverTheWindow) {
  // The window is only presented, with no browser window open, because saving the start page needs
  // no page.
  frame->present();
  CRibbonBar& ribbon = frame->GetChrome().Ribbon();
  ribbon.StartPageBox().set_text(startPage);
  // The answerer is set up before the click because the message box it closes with OK is modal.
  WindowAnswerer answer("message-box", "OK");
  ClickWidget(ribbon.SaveStartPageButton());
  ASSERT_TRUE(answer.Answered());
  EXPECT_EQ(answer.Seen().title, "Brenmoor");
  EXPECT_TRUE(answer.Seen().modal);
  EXPECT_EQ(answer.Seen().texts, std::vector<std::string>{"保存しました。"});
}

TEST_F(MainWindowTest, KeysMenuAndWindowListMoveBetweenWindows) {
  CChildFrame& first = OpenWindowOn(startPage);
  // Ctrl+N opens a second window, which becomes the active one.
  ASSERT_TRUE(PressShortcut(*frame, GDK_KEY_n, GDK_CONTROL_MASK));
  ASSERT_EQ(frame->GetBrowserWindowCount(), 2);
  CChildFrame& second = *frame->GetBrowserWindow(1);
  EXPECT_EQ(frame->GetActiveBrowserWindow(), &second);

  // With two windows, F6 from the second goes round to the first, and Shift+F6 goes back.
  ASSERT_TRUE(PressShortcut(*frame, GDK_KEY_F6, GdkModifierType(0)));
  EXPECT_EQ(frame->GetActiveBrowserWindow(), &first);
  ASSERT_TRUE(PressShortcut(*frame, GDK_KEY_F6, GDK_SHIFT_MASK));
  EXPECT_EQ(frame->GetActiveBrowserWindow(), &second);

  ClickWidget(frame->GetChrome().Ribbon().WindowListButton());
  CWindowListDialog* list = frame->GetWindowList();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->get_modal());
  // The list starts with the active window selected, and the dialog activates only when a single
  // row is selected, so the selection is cleared first.
  list->List().unselect_all();
  list->List().select_row(*list->List().get_row_at_index(0));
  ClickWidget(list->ActivateButton());
  EXPECT_EQ(frame->GetActiveBrowserWindow(), &first);

  // The application menu's close acts on the active window, the first here, so the second is left
  // active.
  ClickWidget(frame->GetChrome().Ribbon().ApplicationMenu().CloseButton());
  ASSERT_EQ(frame->GetBrowserWindowCount(), 1);
  EXPECT_EQ(frame->GetActiveBrowserWindow(), &second);
}

}  // namespace
