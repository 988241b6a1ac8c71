// The main window's ribbon, application menu, status bar and looks with real
// widgets under the display server, driven the way a user drives them:
// through the buttons and the keyboard table.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <gtkmm/window.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glibmm/convert.h>
#include <webkit/webkit.h>
#include "data/DataArea.h"
#include "data/Settings.h"
#include "frame/LookStore.h"
#include "frame/gtk/FrameActions.h"
#include "frame/gtk/FrameChrome.h"
#include "frame_test_helpers.h"
#include "platform/Cp932.h"
#include "support/ListdProcess.h"
#include "support/ScopedEnvironment.h"

namespace {

// Stands in for the main frame: each command the chrome sends to its host is noted as a word in
// calls, opened or messages, so tests compare lists instead of real windows.
class FakeHost : public IFrameHost {
 public:
  // Notes the pending URL at the moment a new window is asked for, so a test sees which address
  // the command had set.
  void OpenNewWindow() override { opened.push_back(GetPendingUrl()); }
  // Messages arrive in CP932 and are kept as UTF-8, so tests compare them with literal Japanese
  // text.
  void ShowMessage(const std::string& text) override { messages.push_back(Cp932ToUtf8(text)); }
  void CloseActiveWindow() override { calls.push_back("close"); }
  void ExitApplication() override { calls.push_back("exit"); }
  void ShowAbout() override { calls.push_back("about"); }
  void ShowWindowList() override { calls.push_back("window-list"); }
  void ActivateNeighbourWindow(int step) override {
    // Any step above zero counts as "next"; zero and negative steps both count as "previous".
    calls.push_back(step > 0 ? "next" : "previous");
  }
  WebKitWebView* ActiveWebView() override {
    calls.push_back("view");
    // Returns null until ShowPage stores a view, so commands run before then get no page.
    return view;
  }
  std::vector<std::string> opened;
  std::vector<std::string> messages;
  std::vector<std::string> calls;
  WebKitWebView* view = nullptr;
};

class FrameChromeTest : public ::testing::Test {
 protected:
  // The desktop's document viewer is a script of the test's own that notes
  // what it was asked to open. GIO reads the data directories once, so they
  // are set before the toolkit starts.
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/torvane-chrome-suite-XXXXXX";
    // mkdtemp replaces the X's in pattern with the name it created, which is why pattern is a
    // writable array and is copied only after success.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    s_suiteDir = pattern;
    const std::filesystem::path apps = s_suiteDir / "data" / "applications";
    std::filesystem::create_directories(apps);
    const std::filesystem::path viewer = s_suiteDir / "viewer.sh";
    // The script writes its argument to a .part file and then renames it, so a test polling for
    // opened.txt never reads a half-written record.
    std::ofstream(viewer) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << ViewerRecord().string()
                          << ".part' && mv '" << ViewerRecord().string() << ".part' '"
                          << ViewerRecord().string() << "'\n";
    // owner_all replaces the file's permissions with read, write and execute for the owner, which
    // makes the script runnable.
    std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
    // The desktop entry registers the script for PDFs with %u, so it gets one URI or path as $1;
    // mimeapps.list then makes it the default PDF handler.
    std::ofstream(apps / "torvane-test-viewer.desktop")
        << "[Desktop Entry]\nType=Application\nName=Test viewer\nExec=" << viewer.string()
        << " %u\nMimeType=application/pdf;\n";
    std::ofstream(apps / "mimeapps.list")
        << "[Default Applications]\napplication/pdf=torvane-test-viewer.desktop\n";
    setenv("XDG_DATA_HOME", (s_suiteDir / "data").c_str(), 1);
    gtk_init();
    Gtk::init_gtkmm_internals();
  }

  static void TearDownTestSuite() { std::filesystem::remove_all(s_suiteDir); }

  static std::filesystem::path ViewerRecord() { return s_suiteDir / "opened.txt"; }

  void SetUp() override {
    char pattern[] = "/tmp/torvane-chrome-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    m_oldDir = std::filesystem::current_path();
    // Each test runs inside its own fresh folder, so relative paths resolve there and are removed
    // with it in TearDown.
    std::filesystem::current_path(m_dir);
    // The config home points into this test's folder, so whatever is kept under it starts empty
    // for each test.
    m_env.Set("XDG_CONFIG_HOME", (m_dir / "config").string());
    // The data area is cleared and seeded with the server, start and error pages and no pending
    // URL before any window is built.
    ClearDataArea();
    AppendPair("server_url", "http://127.0.0.1:9/tq/file/");
    AppendPair("startpage", "http://127.0.0.1:9/tq/startpage/");
    AppendPair("errorpage", "http://127.0.0.1:9/tq/error/");
    SetPendingUrl("None");
  }

  void TearDown() override {
    CloseWindow();
    std::filesystem::current_path(m_oldDir);
    std::filesystem::remove_all(m_dir);
  }

  void OpenWindow() {
    m_window = std::make_unique<Gtk::Window>();
    // The chrome is built on the window and given the fake host, so every command it runs reaches
    // FakeHost.
    m_chrome = std::make_unique<CFrameChrome>(*m_window, host);
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
    box->append(m_chrome->Ribbon());
    // A stretching middle box sits between ribbon and status bar, keeping the bar at the bottom
    // and giving ShowPage a place for its web view.
    m_middle = Gtk::make_managed<Gtk::Box>();
    m_middle->set_vexpand(true);
    box->append(*m_middle);
    box->append(m_chrome->StatusBar());
    m_window->set_child(*box);
    m_window->set_default_size(900, 500);
    m_window->present();
    // Layout and mapping happen on the main loop, so the test waits until the window is mapped
    // before reading sizes or positions.
    ASSERT_TRUE(WaitFor([this] { return m_window->get_mapped(); }));
  }

  void CloseWindow() {
    // The chrome was built on the window, so it is released before the window is destroyed.
    m_chrome.reset();
    if (m_window) m_window->destroy();
    m_window.reset();
    // Pending main-loop events are run off so destroy handlers finish before the next window or
    // test; the result is not checked.
    WaitFor([] { return !g_main_context_pending(nullptr); }, 5);
  }

  void Activate(const char* action, const Glib::VariantBase& parameter = {}) {
    // Fires the named action on the window as a button or key would; an empty parameter gives a
    // null GVariant, and the assertion fails when no such action is found.
    ASSERT_TRUE(gtk_widget_activate_action_variant(GTK_WIDGET(m_window->gobj()),
                                                   FrameAction(action).c_str(),
                                                   const_cast<GVariant*>(parameter.gobj())));
  }

  static void Click(Gtk::Widget& widget) { ClickWidget(widget); }

  // Loads a small page into a web view in the window and makes it the page
  // the commands print.
  WebKitWebView* ShowPage() {
    auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new());
    gtk_widget_set_vexpand(GTK_WIDGET(view), TRUE);
    gtk_widget_set_hexpand(GTK_WIDGET(view), TRUE);
    m_middle->append(*Glib::wrap(GTK_WIDGET(view)));
    bool loaded = false;
    const gulong handler = g_signal_connect(
        view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer flag) {
          if (event == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(flag) = true;
        }),
        &loaded);
    webkit_web_view_load_html(view, "<h1>Torvane print test</h1>", "http://127.0.0.1/");
    EXPECT_TRUE(WaitFor([&] { return loaded; }, 60));
    g_signal_handler_disconnect(view, handler);
    host.view = view;
    return view;
  }

  static inline std::filesystem::path s_suiteDir;
  ScopedEnvironment m_env;
  FakeHost host;
  std::unique_ptr<Gtk::Window> m_window;
  std::unique_ptr<CFrameChrome> m_chrome;
  Gtk::Box* m_middle = nullptr;
  std::filesystem::path m_dir;
  std::filesystem::path m_oldDir;
};

TEST_F(FrameChromeTest, StatusBarHasTwoFixedPanes) {
  OpenWindow();
  CStatusBar& bar = m_chrome->StatusBar();
  EXPECT_EQ(bar.LeftPane().get_text(), "ペイン 1");
  EXPECT_EQ(bar.RightPane().get_text(), "ペイン 2");
  // Widths are known only after the main loop has allocated the bar, so positions are read after
  // that.
  ASSERT_TRUE(WaitFor([&] { return bar.RightPane().get_width() > 0; }));
  double leftX = 0, rightX = 0, y = 0;
  bar.LeftPane().translate_coordinates(*m_window, 0, 0, leftX, y);
  bar.RightPane().translate_coordinates(*m_window, 0, 0, rightX, y);
  EXPECT_LT(leftX, 50);
  EXPECT_GT(rightX + bar.RightPane().get_width(), m_window->get_width() - 50);
}

TEST_F(FrameChromeTest, BoxesShowTheCurrentSettingsAndSites) {
  // Site names are stored in CP932, which is why the Japanese name is converted here and read back
  // as UTF-8 from the chooser.
  AddSiteName("Shop");
  AddSiteUrl("http://127.0.0.1:9/shop/");
  AddSiteName("SHOP");
  AddSiteUrl("http://127.0.0.1:9/upper/");
  AddSiteName(Utf8ToCp932("社内ポータル"));
  AddSiteUrl("http://127.0.0.1:9/portal/");
  OpenWindow();
  CRibbonBar& ribbon = m_chrome->Ribbon();
  EXPECT_EQ(ribbon.ServerUrlBox().get_text(), "http://127.0.0.1:9/tq/file/");
  EXPECT_EQ(ribbon.StartPageBox().get_text(), "http://127.0.0.1:9/tq/startpage/");
  EXPECT_EQ(ribbon.SiteChooser().get_active_text(), "Shop");
  // Three sites were stored but the chooser holds two: index 1 is the third site, "SHOP" is not
  // listed, and setting index 2 leaves the choice as it was.
  ribbon.SiteChooser().set_active(1);
  EXPECT_EQ(ribbon.SiteChooser().get_active_text(), "社内ポータル");
  ribbon.SiteChooser().set_active(2);
  EXPECT_EQ(ribbon.SiteChooser().get_active_text(), "社内ポータル") << "only two items";
}

TEST_F(FrameChromeTest, RibbonButtonsRunTheCommands) {
  AddSiteName(Utf8ToCp932("社内ポータル"));
  AddSiteUrl("http://127.0.0.1:9/portal/");
  OpenWindow();
  CRibbonBar& ribbon = m_chrome->Ribbon();

  // With nothing typed, opening a site uses the chosen site's address, which is the only one
  // stored here.
  Click(ribbon.OpenSiteButton());
  EXPECT_EQ(host.opened, std::vector<std::string>{"http://127.0.0.1:9/portal/"});

  // A typed address goes to a new window as it is.
  auto* entry = dynamic_cast<Gtk::Entry*>(ribbon.SiteChooser().get_child());
  ASSERT_NE(entry, nullptr);
  entry->set_text("http://127.0.0.1:9/typed/");
  g_signal_emit_by_name(entry->gobj(), "activate");  // Enter in the box
  EXPECT_EQ(host.opened.back(), "http://127.0.0.1:9/typed/");

  ribbon.ServerUrlBox().set_text("http://127.0.0.1:9/other/");
  Click(ribbon.SaveServerUrlButton());
  ribbon.StartPageBox().set_text("");
  // Exactly one message is expected below: saving the server URL shows one, and the empty start
  // page shows none.
  Click(ribbon.SaveStartPageButton());  // empty: nothing at all
  EXPECT_EQ(host.messages, std::vector<std::string>{"保存しました。"});
  // Clearing the data area and reading the settings back shows that the server URL was written
  // out, not only held in memory.
  ClearDataArea();
  ReadSettings();
  EXPECT_EQ(GetPairValue("server_url"), "http://127.0.0.1:9/other/");

  Click(ribbon.WindowListButton());
  Click(ribbon.AboutButton());
  // Both actions exist, since Activate asserts that, but neither reaches the host, so calls holds
  // only the two buttons.
  Activate(frame_action::kIgnore223);
  Activate(frame_action::kIgnore224);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"window-list", "about"}));
}

TEST_F(FrameChromeTest, ApplicationMenuListsItsCommandsInOrder) {
  OpenWindow();
  CApplicationMenu& menu = m_chrome->Ribbon().ApplicationMenu();
  EXPECT_EQ(m_chrome->Ribbon().ApplicationButton().get_tooltip_text(), "ファイル");
  struct Item {
    Gtk::Button& button;
    const char* action;
  };
  const Item items[] = {
      {menu.NewButton(), frame_action::kFileNew},
      {menu.PrintButton(), frame_action::kFilePrint},
      {menu.QuickPrintButton(), frame_action::kFilePrintDirect},
      {menu.PreviewButton(), frame_action::kFilePrintPreview},
      {menu.PrintSetupButton(), frame_action::kFilePrintSetup},
      {menu.CloseButton(), frame_action::kFileClose},
      {menu.ExitButton(), frame_action::kAppExit},
  };
  // Each menu button must carry the full action name that FrameAction builds from its short name.
  for (const Item& item : items)
    EXPECT_EQ(item.button.get_action_name().raw(), FrameAction(item.action));

  // New above Print above Close, Exit below them all.
  double newY = 0, printY = 0, closeY = 0, exitY = 0, x = 0;
  // The menu's buttons are laid out only while it is shown, so it is popped up and the test waits
  // for the Exit button to get a size.
  m_chrome->Ribbon().ApplicationButton().popup();
  ASSERT_TRUE(WaitFor(
      [&] { return menu.ExitButton().get_mapped() && menu.ExitButton().get_height() > 0; }));
  menu.NewButton().translate_coordinates(menu, 0, 0, x, newY);
  menu.PrintButton().translate_coordinates(menu, 0, 0, x, printY);
  menu.CloseButton().translate_coordinates(menu, 0, 0, x, closeY);
  menu.ExitButton().translate_coordinates(menu, 0, 0, x, exitY);
  EXPECT_LT(newY, printY);
  EXPECT_LT(printY, closeY);
  EXPECT_LT(closeY, exitY);
  // The side panel starts on the recent list and switches to the print commands on
  // ShowPrintSubmenu.
  EXPECT_EQ(menu.Side().get_visible_child_name(), "recent");

  menu.ShowPrintSubmenu();
  EXPECT_EQ(menu.Side().get_visible_child_name(), "print");
  Click(menu.NewButton());
  EXPECT_EQ(host.opened.size(), 1u);
  Click(menu.CloseButton());
  Click(menu.ExitButton());
  EXPECT_EQ(host.calls, (std::vector<std::string>{"close", "exit"}));
}

TEST_F(FrameChromeTest, KeyboardTableReachesTheCommands) {
  OpenWindow();
  struct Case {
    guint keyval;
    GdkModifierType modifiers;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {GDK_KEY_F6, GdkModifierType(0), {"next"}}, {GDK_KEY_F6, GDK_SHIFT_MASK, {"previous"}},
      {GDK_KEY_n, GDK_CONTROL_MASK, {}},        // a new window, counted below
      {GDK_KEY_p, GDK_CONTROL_MASK, {"view"}},  // print asks for the page
      {GDK_KEY_o, GDK_CONTROL_MASK, {}},        // no handler: nothing
      {GDK_KEY_s, GDK_CONTROL_MASK, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(gdk_keyval_name(c.keyval));
    // Calls are cleared for each key so every case sees only what its own key caused; opened is
    // left to grow.
    host.calls.clear();
    EXPECT_TRUE(PressShortcut(*m_window, c.keyval, c.modifiers));
    EXPECT_EQ(host.calls, c.calls);
  }
  EXPECT_EQ(host.opened.size(), 1u);
}

TEST_F(FrameChromeTest, FirstRunIsBlueAndStoresIt) {
  OpenWindow();
  // With nothing stored yet, the default look is both applied and written to user state, so a
  // first run already leaves a stored value.
  EXPECT_EQ(m_chrome->LookId(), 215u);
  EXPECT_EQ(m_chrome->Themes().Current(), "office2007-blue");
  EXPECT_TRUE(m_chrome->Ribbon().LookItems()[5]->get_active());
  EXPECT_EQ(GetUserStateInt(kApplicationLookName, 0), 215u);
}

TEST_F(FrameChromeTest, ALookChangePersistsAcrossARestart) {
  OpenWindow();
  // The status text colour under the blue look, kept to show that the black look's style sheet
  // really took effect.
  const Gdk::RGBA blueText = m_chrome->StatusBar().LeftPane().get_style_context()->get_color();
  Click(*m_chrome->Ribbon().LookItems()[6]);  // ブラック スタイル
  EXPECT_EQ(m_chrome->LookId(), 216u);
  EXPECT_EQ(m_chrome->Themes().Current(), "office2007-black");
  EXPECT_TRUE(m_chrome->Ribbon().LookItems()[6]->get_active());
  EXPECT_FALSE(m_chrome->Ribbon().LookItems()[5]->get_active());
  EXPECT_NE(m_chrome->StatusBar().LeftPane().get_style_context()->get_color(), blueText);
  EXPECT_EQ(GetUserStateInt(kApplicationLookName, 0), 216u);

  CloseWindow();
  OpenWindow();
  EXPECT_EQ(m_chrome->LookId(), 216u);
  EXPECT_EQ(m_chrome->Themes().Current(), "office2007-black");
  EXPECT_TRUE(m_chrome->Ribbon().LookItems()[6]->get_active());
}

TEST_F(FrameChromeTest, EveryLookIsAValidStyleSheet) {
  for (const LookRow& row : LookTable()) {
    SCOPED_TRACE(row.theme);
    auto provider = Gtk::CssProvider::create();
    std::vector<std::string> errors;
    // Each parse error is collected with its section, so a failing sheet names where it broke.
    provider->signal_parsing_error().connect(
        [&](const Glib::RefPtr<const Gtk::CssSection>& section, const Glib::Error& error) {
          errors.push_back(section->to_string() + ": " + error.what());
        });
    const std::string css = LookStyleSheet(row.theme);
    ASSERT_FALSE(css.empty());
    provider->load_from_data(css);
    // gtest streams the message only when the check fails, so front() is read only when errors is
    // not empty.
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

// An id no look answers to keeps the style in force, marks no item and is
// written back as it was.
TEST_F(FrameChromeTest, AStoredUnknownLookMarksNoItem) {
  // 300 is stored before the window opens, as though an earlier run had saved an id the look table
  // does not have.
  ASSERT_TRUE(WriteUserStateInt(kApplicationLookName, 300));
  OpenWindow();
  EXPECT_EQ(m_chrome->LookId(), 300u);
  EXPECT_EQ(m_chrome->Themes().Current(), "office2007-blue");
  for (Gtk::CheckButton* item : m_chrome->Ribbon().LookItems()) EXPECT_FALSE(item->get_active());
  EXPECT_EQ(GetUserStateInt(kApplicationLookName, 0), 300u);

  // A look chosen by id through the action still works after an unknown one: 212 selects the
  // windowsxp sheet and item 2.
  Activate(frame_action::kLook, Glib::Variant<guint32>::create(212));
  EXPECT_EQ(m_chrome->Themes().Current(), "windowsxp");
  EXPECT_TRUE(m_chrome->Ribbon().LookItems()[2]->get_active());
}

// Update list through the ribbon against a real list server: the server URL
// is saved with its button first, and a later unsaved edit is not used.
TEST_F(FrameChromeTest, UpdateListAgainstTheListServer) {
  const std::filesystem::path list = m_dir / "served.csv";
  {
    std::ofstream out(list, std::ios::binary);
    // The list is written in CP932 with CRLF line ends, a header row and a closing EOF row; its
    // three sites are what GetSiteCount counts afterwards.
    out << "name,url\r\nShop,http://127.0.0.1:9/shop/\r\nSHOP,http://127.0.0.1:9/upper/\r\n"
        << Utf8ToCp932("社内ポータル") << ",http://127.0.0.1:9/portal/\r\nEOF\r\n";
  }
  ListdProcess server({"--list", list.string()});
  OpenWindow();
  CRibbonBar& ribbon = m_chrome->Ribbon();
  ribbon.ServerUrlBox().set_text(server.ServerUrl());
  Click(ribbon.SaveServerUrlButton());
  ribbon.ServerUrlBox().set_text("http://127.0.0.1:9/unsaved/");

  Click(ribbon.UpdateListButton());
  // Two messages: one from saving the server URL, then one from the update itself.
  EXPECT_EQ(host.messages, (std::vector<std::string>{"保存しました。", "更新しました"}));
  EXPECT_EQ(ribbon.SiteChooser().get_active_text(), "Shop");
  EXPECT_EQ(GetSiteCount(), 3);
  Click(ribbon.OpenSiteButton());
  EXPECT_EQ(host.opened, std::vector<std::string>{"http://127.0.0.1:9/shop/"});

  // Where no server answers, the download's own message is shown, and the
  // sites of the last list stay listed and in force.
  ribbon.ServerUrlBox().set_text("http://127.0.0.1:9/");
  Click(ribbon.SaveServerUrlButton());
  host.messages.clear();
  Click(ribbon.UpdateListButton());
  ASSERT_EQ(host.messages.size(), 1u);
  // rfind with a start of 0 can only match at the beginning, so this checks that the message
  // starts with the connection failure text.
  EXPECT_EQ(host.messages[0].rfind("サーバーと接続できませんでした", 0), 0u) << host.messages[0];
  EXPECT_EQ(GetSiteCount(), 3);
  EXPECT_EQ(ribbon.SiteChooser().get_active_text(), "Shop");
}

// Quick print goes to the printer of the current settings without a dialog;
// here that is GTK's print-to-file printer, so the page lands in a PDF.
TEST_F(FrameChromeTest, QuickPrintWritesThePageWithoutADialog) {
#if defined(__SANITIZE_ADDRESS__)
  // The engine's print path leaves blocks of its own (GLib, JavaScriptCore)
  // that the leak checker reports at exit; printing is covered by the
  // normal build.
  GTEST_SKIP() << "printing is not checked in the sanitizer build";
#endif
  OpenWindow();
  ShowPage();

  const std::filesystem::path pdf = m_dir / "quick print.pdf";
  auto settings = m_chrome->Printing().Settings();
  // GTK's file printer writes to OUTPUT_URI in the chosen format, here a PDF inside the test
  // folder.
  settings->set_printer("Print to File");
  settings->set(GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  settings->set(GTK_PRINT_SETTINGS_OUTPUT_URI, Glib::filename_to_uri(pdf.string()));
  std::vector<bool> results;
  m_chrome->Printing().signal_print_done().connect(
      [&](bool printed) { results.push_back(printed); });

  Click(m_chrome->Ribbon().ApplicationMenu().QuickPrintButton());
  // Printing runs on the main loop, so the test waits for the done signal rather than relying on
  // the click's return.
  ASSERT_TRUE(WaitFor([&] { return !results.empty(); }, 120));
  EXPECT_EQ(results, std::vector<bool>{true});
  std::ifstream file(pdf, std::ios::binary);
  // A PDF file begins with the four bytes "%PDF", so reading them shows that a real document was
  // written.
  std::string head(4, '\0');
  file.read(head.data(), 4);
  EXPECT_EQ(head, "%PDF");
}

// The preview is the page as a PDF, handed to the desktop's document viewer.
TEST_F(FrameChromeTest, PreviewOpensThePageAsAPdfInTheViewer) {
#if defined(__SANITIZE_ADDRESS__)
  // The engine's print path leaves blocks of its own (GLib, JavaScriptCore)
  // that the leak checker reports at exit; printing is covered by the
  // normal build.
  GTEST_SKIP() << "printing is not checked in the sanitizer build";
#endif
  // The record lives in the suite folder shared by all tests, so an old one is removed before the
  // click.
  std::filesystem::remove(ViewerRecord());
  OpenWindow();
  ASSERT_TRUE(m_chrome->Ribbon().ApplicationMenu().PreviewButton().get_sensitive());
  ShowPage();
  Click(m_chrome->Ribbon().ApplicationMenu().PreviewButton());
  ASSERT_TRUE(WaitFor([] { return std::filesystem::exists(ViewerRecord()); }, 120));
  std::string uri;
  std::getline(std::ifstream(ViewerRecord()), uri);
  // The viewer may be given the file's URI or its local path.
  const std::string path = uri.rfind("file:", 0) == 0 ? Glib::filename_from_uri(uri) : uri;
  EXPECT_EQ(path.substr(path.size() - 4), ".pdf");
  std::ifstream file(path, std::ios::binary);
  std::string head(4, '\0');
  file.read(head.data(), 4);
  EXPECT_EQ(head, "%PDF");
}

}  // namespace
