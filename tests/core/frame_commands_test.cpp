// The main window's commands, driven through substitute controls, against
// the real data area, settings file and list file in a temporary directory.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/NavigationFilter.h"
#include "data/DataArea.h"
#include "data/Settings.h"
#include "frame/FrameCommands.h"
#include "frame/FrameTexts.h"

namespace {

// Stands in for the site chooser. SelectItem copies an item into the text only when the index is
// in range. RemoveAllItems also empties the text, so the tests can see which item a refill
// selected.
class FakeChooser : public ISiteChooser {
 public:
  std::string GetText() const override { return text; }
  void RemoveAllItems() override {
    items.clear();
    text.clear();
  }
  void AddItem(const std::string& item) override { items.push_back(item); }
  void SelectItem(std::size_t index) override {
    if (index < items.size()) text = items[index];
  }
  std::vector<std::string> items;
  std::string text;
};

// Stands in for a text box whose text each test sets directly.
class FakeBox : public ITextBox {
 public:
  std::string GetText() const override { return text; }
  std::string text;
};

// Records each message shown, in order, so tests can check both the count and the wording.
class FakeMessages : public IMessageBox {
 public:
  void Show(const std::string& message) override { shown.push_back(message); }
  std::vector<std::string> shown;
};

class FakeWindows : public IWindowOpener {
 public:
  // Records the pending address at the moment a window is opened, because the new window opens
  // whatever address is pending then.
  void OpenNewWindow() override { pendingAtOpen.push_back(GetPendingUrl()); }
  std::vector<std::string> pendingAtOpen;
};

class FrameCommandsTest : public ::testing::Test {
 public:
  // Each test gets its own directory, so the settings file and list file are made and read there.
  // ReadSettings loads the defaults, and the pending address starts as None.
  void SetUp() override {
    m_oldDir = std::filesystem::current_path();
    char pattern[] = "/tmp/torvane-frame-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    std::filesystem::current_path(m_dir);
    ClearDataArea();
    ReadSettings();
    SetPendingUrl("None");
  }
  // The old directory is made current again before the temporary one is removed.
  void TearDown() override {
    std::filesystem::current_path(m_oldDir);
    std::filesystem::remove_all(m_dir);
  }

  // The download callback stands in for fetching the list. From the cases below: "pc" means the
  // list is current, an empty string means a new list was fetched, and any other text is shown as
  // the failure message.
  CFrameCommands Commands(CFrameCommands::Download download = [] { return std::string("pc"); }) {
    return CFrameCommands({chooser, serverBox, startBox, messages, windows}, std::move(download));
  }

  // Writes the list file into the current test directory.
  static void WriteListFile(const std::string& text) { std::ofstream("Torvane.csv") << text; }

  static void AddSites(const std::vector<std::pair<std::string, std::string>>& rows) {
    for (const auto& [name, url] : rows) {
      AddSiteName(name);
      AddSiteUrl(url);
    }
  }

  static std::vector<std::string> SiteNames() {
    std::vector<std::string> names;
    for (int i = 0; i < GetSiteCount(); ++i) names.push_back(GetSiteName(i));
    return names;
  }

  // What a fresh start would read back from the settings file.
  static std::string StoredSetting(const std::string& key) {
    // Clearing the data area first means only the file's contents count. This also drops the
    // loaded sites and any unsaved values, so it is called only after the checks that need them.
    ClearDataArea();
    ReadSettings();
    return GetPairValue(key);
  }

  FakeChooser chooser;
  FakeBox serverBox;
  FakeBox startBox;
  FakeMessages messages;
  FakeWindows windows;
  std::filesystem::path m_oldDir;
  std::filesystem::path m_dir;
};

TEST_F(FrameCommandsTest, SavingAnEmptyBoxChangesAndShowsNothing) {
  auto commands = Commands();
  commands.OnSaveServerUrl();
  commands.OnSaveStartPage();
  EXPECT_TRUE(messages.shown.empty());
  // Empty boxes produce no message, and no settings file is created.
  EXPECT_FALSE(std::filesystem::exists("Torvane.ini"));
}

TEST_F(FrameCommandsTest, SavingABoxStoresItsTextAsTyped) {
  struct Case {
    // Member pointers let one loop drive both pairs of command and box.
    void (CFrameCommands::*command)();
    FakeBox FrameCommandsTest::*box;
    const char* key;
  };
  const Case cases[] = {
      {&CFrameCommands::OnSaveServerUrl, &FrameCommandsTest::serverBox, "server_url"},
      {&CFrameCommands::OnSaveStartPage, &FrameCommandsTest::startBox, "startpage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    messages.shown.clear();
    (this->*c.box).text = " http://127.0.0.1:9/no-slash";
    auto commands = Commands();
    (commands.*c.command)();
    EXPECT_EQ(GetPairValue(c.key), " http://127.0.0.1:9/no-slash");
    // Exactly one message is shown, the saved text.
    EXPECT_EQ(messages.shown, std::vector<std::string>{SavedText()});
    EXPECT_EQ(StoredSetting(c.key), " http://127.0.0.1:9/no-slash");
  }
}

// A settings file that cannot be replaced (here a folder stands in its way)
// must not be reported as saved.
TEST_F(FrameCommandsTest, AFailedSaveSaysSo) {
  // A directory at the settings file's name makes the replace fail.
  std::filesystem::create_directory("Torvane.ini");
  serverBox.text = "http://127.0.0.1:9/";
  Commands().OnSaveServerUrl();
  EXPECT_EQ(messages.shown, std::vector<std::string>{SaveFailedText()});
}

TEST_F(FrameCommandsTest, UpdateListOutcomes) {
  struct Case {
    const char* name;
    std::string download;
    std::string listFile;  // empty: no list file
    std::vector<std::string> message;
    std::vector<std::string> items;
    std::vector<std::string> sites;
  };
  // Any non-empty reply other than "pc" is shown word for word.
  const std::string failure = "サーバーに接続できません: http://127.0.0.1:9/";
  // When the list is current or the download fails, the old sites and chooser stay. A new list
  // replaces the old sites rather than adding to them. When no list file exists, the sites and
  // chooser end up empty, yet the updated message is still shown.
  const Case cases[] = {
      {"up to date", "pc", "h\nNew,http://n/\n", {ListCurrentText()}, {"Old"}, {"Old"}},
      {"failure", failure, "h\nNew,http://n/\n", {failure}, {"Old"}, {"Old"}},
      {"new list",
       "",
       "name,url\nA,http://a/\nB,http://b/\nC,http://c/\n",
       {ListUpdatedText()},
       {"A", "B", "C"},
       {"A", "B", "C"}},
      {"new list but no file", "", "", {ListUpdatedText()}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDataArea();
    AddSites({{"Old", "http://old/"}});
    chooser.items = {"Old"};
    chooser.text = "Old";
    messages.shown.clear();
    // Each case starts with no list file, and writes one only if its case has one.
    std::filesystem::remove("Torvane.csv");
    if (!c.listFile.empty()) WriteListFile(c.listFile);

    Commands([&] { return c.download; }).OnUpdateList();

    EXPECT_EQ(messages.shown, c.message);
    EXPECT_EQ(chooser.items, c.items);
    // After a refill the first item is selected; an empty chooser leaves the text empty.
    EXPECT_EQ(chooser.text, c.items.empty() ? "" : c.items.front());
    EXPECT_EQ(SiteNames(), c.sites);
    // Updating the list never changes the stored server address.
    EXPECT_EQ(GetPairValue("server_url"), DefaultServerUrl());
    // When the old list is kept, its site can still be navigated to, and the list file was not
    // loaded, since loading would have deleted it.
    if (c.sites == std::vector<std::string>{"Old"}) {
      EXPECT_EQ(DecideNavigation("http://old/"), NavigationDecision::Allow);
      EXPECT_TRUE(std::filesystem::exists("Torvane.csv")) << "the list file was loaded";
    }
  }
}

// The download runs with what the settings file says, not with what was
// typed into the box and never saved.
TEST_F(FrameCommandsTest, UpdateListUsesTheSavedServerUrl) {
  serverBox.text = "http://127.0.0.1:9/saved/";
  auto commands = Commands();
  commands.OnSaveServerUrl();
  serverBox.text = "http://127.0.0.1:9/typed/";
  std::string usedUrl;
  Commands([&] {
    // The callback reads server_url at the moment of download, which shows which address the
    // download used.
    usedUrl = GetPairValue("server_url");
    return std::string("pc");
  }).OnUpdateList();
  EXPECT_EQ(usedUrl, "http://127.0.0.1:9/saved/");
}

TEST_F(FrameCommandsTest, ChooserListsNamesEqualButForCaseOnce) {
  // "\x83\x41" and "\x83\x61" are two different katakana whose second bytes
  // happen to be "A" and "a": both stay.
  AddSites({{"Shop", "http://shop/"},
            {"SHOP", "http://upper/"},
            {"\x83\x41", "http://ka1/"},
            {"\x83\x61", "http://ka2/"},
            {"shop", "http://lower/"}});
  // Names that differ only in ASCII letter case appear once, in the spelling of their first row.
  // The two names made of byte pairs both stay, because their second bytes are not letters.
  auto commands = Commands();
  commands.FillSiteChooser();
  EXPECT_EQ(chooser.items, (std::vector<std::string>{"Shop", "\x83\x41", "\x83\x61"}));
  EXPECT_EQ(chooser.text, "Shop");
  commands.OnOpenSite();
  // Opening the listed name opens its first row's address.
  EXPECT_EQ(windows.pendingAtOpen, std::vector<std::string>{"http://shop/"});
}

TEST_F(FrameCommandsTest, OpenSiteChoosesTheAddress) {
  struct Case {
    const char* text;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {"Twin", {"http://first/"}},           // the first of two rows of one name
      {"twin", {"twin"}},                    // names match exactly, never ignoring case
      {"http://typed/", {"http://typed/"}},  // a typed address is opened as it is
      {"", {}},                              // nothing chosen: nothing happens
  };
  // Two rows share one name, so the lookup must take the first.
  AddSites({{"Twin", "http://first/"}, {"Twin", "http://second/"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The pending address is reset so each case starts from None.
    SetPendingUrl("None");
    windows.pendingAtOpen.clear();
    chooser.text = c.text;
    Commands().OnOpenSite();
    EXPECT_EQ(windows.pendingAtOpen, c.opened);
    EXPECT_TRUE(messages.shown.empty());
  }
}

// The pending address stays set, so a window opened later with New opens it too.
TEST_F(FrameCommandsTest, PendingAddressStaysForTheNextNewWindow) {
  AddSites({{"Shop", "http://shop/"}});
  chooser.text = "Shop";
  Commands().OnOpenSite();
  // Reading the initial address does not clear it; a second read gives the same address.
  EXPECT_EQ(InitialNavigationAddress(), "http://shop/");
  EXPECT_EQ(InitialNavigationAddress(), "http://shop/");
}

TEST_F(FrameCommandsTest, IgnoredCommandsChangeNothing) {
  AddSites({{"Shop", "http://shop/"}});
  // The ignored command must leave the sites, the pending address, the messages and the windows
  // untouched.
  Commands().OnIgnoreCommand();
  EXPECT_EQ(SiteNames(), std::vector<std::string>{"Shop"});
  EXPECT_EQ(GetPendingUrl(), "None");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(windows.pendingAtOpen.empty());
}

}  // namespace
