// The tab row of the browser windows and the window list, with real widgets.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtkmm/button.h>
#include <gtkmm/init.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/gtk/BrowserTabs.h"
#include "frame/gtk/WindowListDialog.h"
#include "frame_test_helpers.h"

namespace {

// A short name for ClickWidget, which emits a button's clicked signal directly instead of going
// through the press animation.
void Click(Gtk::Widget& button) { ClickWidget(button); }

// The close button and the colour class of a window's tab.
Gtk::Button* CloseButtonOf(CBrowserTabs& tabs, Gtk::Widget& window) {
  // The close button is expected to be the tab label's last child; dynamic_cast gives nullptr if
  // that child is not a button.
  return dynamic_cast<Gtk::Button*>(tabs.get_tab_label(window)->get_last_child());
}

std::string ColourOf(CBrowserTabs& tabs, Gtk::Widget& window) {
  // rfind with a start of 0 is a prefix test, so the first class beginning with "tab-colour-" is
  // returned, and an empty string when the label has none.
  for (const Glib::ustring& name : tabs.get_tab_label(window)->get_css_classes()) {
    if (name.raw().rfind("tab-colour-", 0) == 0) return name;
  }
  return {};
}

class FrameTabsTest : public ::testing::Test {
 protected:
  // GTK is initialised once for the whole suite; init_gtkmm_internals is needed as well because
  // gtk_init alone does not set up the gtkmm C++ wrappers.
  static void SetUpTestSuite() {
    gtk_init();
    Gtk::init_gtkmm_internals();
  }

  void SetUp() override {
    // The window is created anew for each test, while m_tabs is a member that the window only
    // shows as its child.
    m_window = std::make_unique<Gtk::Window>();
    m_window->set_child(m_tabs);
    m_window->set_default_size(800, 400);
    for (const char* caption :
         {"http://127.0.0.1:9/a/", "http://127.0.0.1:9/b/", "http://127.0.0.1:9/c/"}) {
      // The pages are managed labels, so the tab row frees them; m_pages keeps them in the order
      // they were added, which stays fixed even when the tabs are reordered.
      auto* page = Gtk::make_managed<Gtk::Label>(caption);
      m_pages.push_back(page);
      m_tabs.AddBrowserWindow(*page, caption);
    }
    m_window->present();
    // Waiting until the window is mapped lets the tab labels take their shown state before the
    // tests read it.
    ASSERT_TRUE(WaitFor([this] { return m_window->get_mapped(); }));
  }

  void TearDown() override {
    // The dialog was built on the window and the tabs, so it is destroyed before the window.
    m_dialog.reset();
    m_window->destroy();
    // Pending events are drained for at most five seconds so the next test starts on a quiet main
    // loop; the result is ignored.
    WaitFor([] { return !g_main_context_pending(nullptr); }, 5);
  }

  // Returns one entry per tab, in tab order.
  std::vector<bool> CloseButtonsShown() {
    std::vector<bool> shown;
    for (int i = 0; i < m_tabs.get_n_pages(); ++i) {
      shown.push_back(CloseButtonOf(m_tabs, *m_tabs.get_nth_page(i))->get_visible());
    }
    return shown;
  }

  std::unique_ptr<Gtk::Window> m_window;
  CBrowserTabs m_tabs;
  std::vector<Gtk::Widget*> m_pages;
  std::unique_ptr<CWindowListDialog> m_dialog;
};

TEST_F(FrameTabsTest, OnlyTheActiveTabHasACloseButton) {
  // Each page is made current as it is added, so the third one is in front.
  EXPECT_EQ(m_tabs.get_current_page(), 2) << "a new window comes to the front";
  EXPECT_EQ(CloseButtonsShown(), (std::vector<bool>{false, false, true}));
  m_tabs.set_current_page(0);
  EXPECT_EQ(CloseButtonsShown(), (std::vector<bool>{true, false, false}));

  std::vector<Gtk::Widget*> closed;
  // The signal only reports the request; this handler records which page was passed and closes
  // nothing.
  m_tabs.signal_close_requested().connect([&](Gtk::Widget& window) { closed.push_back(&window); });
  Click(*CloseButtonOf(m_tabs, *m_pages[0]));
  EXPECT_EQ(closed, std::vector<Gtk::Widget*>{m_pages[0]});
}

TEST_F(FrameTabsTest, EachTabKeepsItsOwnColourWhenMoved) {
  const std::string first = ColourOf(m_tabs, *m_pages[0]);
  EXPECT_FALSE(first.empty());
  EXPECT_NE(first, ColourOf(m_tabs, *m_pages[1]));
  EXPECT_NE(ColourOf(m_tabs, *m_pages[1]), ColourOf(m_tabs, *m_pages[2]));
  EXPECT_TRUE(m_tabs.get_tab_reorderable(*m_pages[0]));
  // Moving page a to the end must not change its colour class; the colour belongs to the window,
  // not to its place in the row.
  m_tabs.reorder_child(*m_pages[0], 2);
  EXPECT_EQ(m_tabs.Captions(),
            (std::vector<Glib::ustring>{"http://127.0.0.1:9/b/", "http://127.0.0.1:9/c/",
                                        "http://127.0.0.1:9/a/"}));
  EXPECT_EQ(ColourOf(m_tabs, *m_pages[0]), first);
}

TEST_F(FrameTabsTest, NeighboursGoRoundAtEitherEnd) {
  const struct {
    int step;
    int expected;
  } steps[] = {{+1, 0}, {+1, 1}, {-1, 0}, {-1, 2}};
  for (const auto& s : steps) {
    m_tabs.ActivateNeighbour(s.step);
    EXPECT_EQ(m_tabs.get_current_page(), s.expected);
  }
}

TEST_F(FrameTabsTest, TheButtonAtTheEndOfTheRowListsTheWindows) {
  // Opening the popup fills its list; the wait ends once a third row exists, and the next check
  // confirms there is no fourth.
  m_tabs.WindowMenuButton().popup();
  ASSERT_TRUE(WaitFor([&] { return m_tabs.WindowMenuList().get_row_at_index(2) != nullptr; }));
  EXPECT_EQ(m_tabs.WindowMenuList().get_row_at_index(3), nullptr);
  auto* row = m_tabs.WindowMenuList().get_row_at_index(1);
  EXPECT_EQ(dynamic_cast<Gtk::Label*>(row->get_child())->get_text(), "http://127.0.0.1:9/b/");
  // row-activated is emitted by hand, as a click on the row would emit it.
  g_signal_emit_by_name(m_tabs.WindowMenuList().gobj(), "row-activated", row->gobj());
  EXPECT_EQ(m_tabs.get_current_page(), 1);
}

TEST_F(FrameTabsTest, WindowListActivatesAndClosesWindows) {
  m_dialog = std::make_unique<CWindowListDialog>(
      *m_window, m_tabs, [this](Gtk::Widget& window) { m_tabs.remove_page(window); });
  m_dialog->present();
  EXPECT_TRUE(m_dialog->get_modal());
  Gtk::ListBox& list = m_dialog->List();
  EXPECT_EQ(list.get_selected_rows().size(), 1u) << "the active window is selected";
  list.unselect_all();
  EXPECT_FALSE(m_dialog->ActivateButton().get_sensitive());
  list.select_row(*list.get_row_at_index(0));
  // This selects a second row as well, so two rows are now selected, and activation is disabled
  // until a single row is selected.
  list.select_row(*list.get_row_at_index(2));
  EXPECT_FALSE(m_dialog->ActivateButton().get_sensitive()) << "one window at a time";
  // Closing acts on every selected row, so windows a and c go, and the list is rebuilt with just
  // b.
  Click(m_dialog->CloseWindowsButton());
  EXPECT_EQ(m_tabs.Captions(), std::vector<Glib::ustring>{"http://127.0.0.1:9/b/"});
  ASSERT_NE(list.get_row_at_index(0), nullptr);
  EXPECT_EQ(list.get_row_at_index(1), nullptr);

  list.select_row(*list.get_row_at_index(0));
  // Activating shows the chosen window and hides the dialog.
  Click(m_dialog->ActivateButton());
  EXPECT_EQ(m_tabs.get_current_page(), 0);
  EXPECT_FALSE(m_dialog->get_visible());
}

}  // namespace
