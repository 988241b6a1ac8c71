// The look table, the rule for unknown look ids, and the per-user store.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/LookStore.h"
#include "frame/Looks.h"

namespace {

TEST(FrameLooks, SelectingLooksInTurn) {
  struct Step {
    unsigned id;
    const char* theme;
  };
  // An unknown id keeps the Office 2007 style last in force, even when a
  // look of another family was chosen in between.
  const Step steps[] = {
      {300, "office2007-blue"},  {216, "office2007-black"}, {210, "windows2000"},
      {300, "office2007-black"}, {212, "windowsxp"},        {218, "office2007-aqua"},
      {214, "vs2005"},           {0, "office2007-aqua"},
  };
  // A new state starts at look 215.
  CLookState state;
  EXPECT_EQ(state.LookId(), 215u);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.id);
    // Select returns the new theme and keeps even an unknown id as the current id. For example,
    // after 216, selecting 300 reports LookId 300 with the theme office2007-black.
    EXPECT_EQ(state.Select(step.id), step.theme);
    EXPECT_EQ(state.LookId(), step.id);
    EXPECT_EQ(state.Theme(), step.theme);
  }
}

TEST(FrameLooks, EveryLookHasItsOwnTheme) {
  std::vector<std::string_view> themes;
  // Ids must run without gaps from 210. The checks on 209 and 219 show that 218 is the last id in
  // the table.
  unsigned id = 210;
  for (const LookRow& row : LookTable()) {
    EXPECT_EQ(row.id, id++);
    EXPECT_TRUE(IsLookId(row.id));
    // Each theme is compared with every earlier one, so no two looks share a theme.
    for (std::string_view seen : themes) EXPECT_NE(seen, row.theme);
    themes.push_back(row.theme);
  }
  EXPECT_FALSE(IsLookId(209));
  EXPECT_FALSE(IsLookId(219));
}

class FrameLookStore : public ::testing::Test {
 protected:
  // XDG_CONFIG_HOME is pointed at a fresh directory, so the store reads and writes only there. Any
  // earlier value is saved for TearDown.
  void SetUp() override {
    char pattern[] = "/tmp/torvane-looks-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    const char* old = getenv("XDG_CONFIG_HOME");
    m_hadOld = old != nullptr;
    if (m_hadOld) m_old = old;
    setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
  }
  void TearDown() override {
    // Puts back the earlier value, or unsets the variable if it had none.
    if (m_hadOld) {
      setenv("XDG_CONFIG_HOME", m_old.c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    std::filesystem::remove_all(m_dir);
  }
  std::filesystem::path m_dir;
  std::string m_old;
  bool m_hadOld = false;
};

TEST_F(FrameLookStore, LivesInAFolderNamedAfterTheKeyAndTitle) {
  // The store file sits in a folder with the fixed long name, then a folder named Brenmoor, inside
  // the config home.
  EXPECT_EQ(UserStatePath(),
            (m_dir / "アプリケーション ウィザードで生成されたローカル アプリケーション" /
             "Brenmoor" / "Workspace.ini")
                .string());
}

TEST_F(FrameLookStore, NothingStoredGivesTheDefault) {
  // With no file at all, the default passed in comes back.
  EXPECT_EQ(GetUserStateInt(kApplicationLookName, 215), 215u);
}

TEST_F(FrameLookStore, AWrittenValueComesBack) {
  // Each write replaces the last one. The value 300 is stored even though it is not a look id, so
  // the store does not check ids.
  for (unsigned value : {212u, 300u, 218u}) {
    ASSERT_TRUE(WriteUserStateInt(kApplicationLookName, value));
    EXPECT_EQ(GetUserStateInt(kApplicationLookName, 215), value);
  }
}

TEST_F(FrameLookStore, AValueThatIsNoNumberGivesTheDefault) {
  // A word, a negative number, digits followed by letters, and empty text all give the default.
  for (const char* text : {"blue", "-3", "216x", ""}) {
    SCOPED_TRACE(text);
    // The folders are made here, because no write has created them yet.
    std::filesystem::create_directories(std::filesystem::path(UserStatePath()).parent_path());
    std::ofstream(UserStatePath()) << "[Workspace]\nApplicationLook=" << text << "\n";
    EXPECT_EQ(GetUserStateInt(kApplicationLookName, 215), 215u);
  }
}

// A relative XDG_CONFIG_HOME is to be ignored in favour of ~/.config.
TEST_F(FrameLookStore, ARelativeConfigHomeFallsBackToHome) {
  setenv("XDG_CONFIG_HOME", "relative/dir", 1);
  const std::string home = getenv("HOME") ? getenv("HOME") : "";
  if (home.empty()) GTEST_SKIP() << "HOME is not set";
  // The path must start with the home directory followed by /.config/. The test is skipped when
  // HOME is not set.
  EXPECT_EQ(UserStatePath().rfind(home + "/.config/", 0), 0u);
}

}  // namespace
