/*
 * Tests how the settings are read from and written to the settings file in the current directory,
 * and how they land in the data area as key and value pairs. The fixture clears the data area
 * before and after each test. It runs each test inside a fresh temporary directory made current by
 * CurrentDirectoryGuard. TearDown also removes any replace hook a test installed, so a failing
 * hook cannot leak into the next test. The tests cover the defaults, how values are cut, the line
 * layout of a written file, a failed replace and lookup per working directory.
 */
#include "data/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "data/DataArea.h"
#include "platform/PrivateProfile.h"

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearDataArea(); }
  void TearDown() override {
    ClearDataArea();
    SetReplaceFileForTesting(nullptr);
  }

  // Returns a copy of the flat pair list, in which each key is followed by its value, as the
  // expectation in the next test shows.
  static std::vector<std::string> Pairs() { return TheDataArea().m_pairs; }

  TempDir m_dir;
  // Members are built in declaration order, so the temporary directory exists before it is made
  // current. They are destroyed in reverse order, so the old directory is current again before the
  // temporary one is removed.
  CurrentDirectoryGuard m_cwd{m_dir.Path()};
};

TEST_F(SettingsTest, DefaultsComeFromTheListHost) {
  const std::string host = TORVANE_LIST_HOST;
  // The server and start addresses use http while the error page uses https, all under the same
  // host.
  EXPECT_EQ(DefaultServerUrl(), "http://" + host + "/tq/file/");
  EXPECT_EQ(DefaultStartPage(), "http://" + host + "/tq/startpage/");
  EXPECT_EQ(DefaultErrorPage(), "https://" + host + "/tq/error/");
}

TEST_F(SettingsTest, WithoutAFileTheDefaultsAreReadAndNoFileIsMade) {
  ReadSettings();
  EXPECT_EQ(Pairs(),
            (std::vector<std::string>{"server_url", DefaultServerUrl(), "startpage",
                                      DefaultStartPage(), "errorpage", DefaultErrorPage()}));
  // Reading alone never creates the settings file.
  EXPECT_FALSE(std::filesystem::exists(kSettingsFileName));

  // A settings "file" that cannot be read gives the defaults as well.
  std::filesystem::create_directory(kSettingsFileName);
  // The data area is cleared first, so the pairs checked next come only from this second read.
  ClearDataArea();
  ReadSettings();
  EXPECT_EQ(GetPairValue("server_url", 0), DefaultServerUrl());
}

TEST_F(SettingsTest, ValuesAreCutAndEmptiesReadBackEmpty) {
  struct Case {
    const char* name;
    std::string value;
    std::string expected;
  };
  // A value stops at its first CR. The literal text Non reads back as empty, just like an empty
  // value. A 600-byte value keeps only its first 511 bytes.
  const Case cases[] = {
      {"plain", "http://x/", "http://x/"},
      {"CR cuts", "http://x/\rjunk", "http://x/"},
      {"CR first", "\rjunk", ""},
      {"the text Non", "Non", ""},
      {"empty", "", ""},
      {"600 bytes", std::string(600, 'u'), std::string(511, 'u')},
  };
  for (const Case& c : cases) {
    // The same value goes into all three keys: url in [server] becomes server_url, and startpage
    // and errorpage come from [client]. The file uses LF line ends.
    WriteBytes(kSettingsFileName, "[server]\nurl=" + c.value + "\n[client]\nstartpage=" + c.value +
                                      "\nerrorpage=" + c.value + "\n");
    ClearDataArea();
    ReadSettings();
    // There are always six entries (three keys, each with its value), even when every value reads
    // back empty.
    EXPECT_EQ(Pairs().size(), 6u) << c.name;
    for (const char* key : {"server_url", "startpage", "errorpage"}) {
      EXPECT_EQ(GetPairValue(key, 0), c.expected) << c.name << " " << key;
    }
  }
}

TEST_F(SettingsTest, WriteStoresBothAddressesAndNeverTheErrorPage) {
  ReadSettings();  // defaults
  // The CR and everything after it are dropped when writing. The file is written with CR LF line
  // ends and holds no errorpage line, although the data area has one.
  SetPairValue("server_url", "http://list.example/tq/file/\rjunk", 0);
  ASSERT_TRUE(WriteSettings());
  EXPECT_EQ(ReadBytes(kSettingsFileName),
            "[server]\r\nurl=http://list.example/tq/file/\r\n[client]\r\nstartpage=" +
                DefaultStartPage() + "\r\n");

  // An existing file is updated in place: startpage is added to the end of its [client] section,
  // while the errorpage line, the comment and the [server] section keep their order.
  WriteBytes(kSettingsFileName,
             "[client]\r\nerrorpage=https://err/\r\n; mine\r\n[server]\r\nurl=old\r\n");
  ClearDataArea();
  ReadSettings();
  SetPairValue("startpage", "", 0);
  ASSERT_TRUE(WriteSettings());
  EXPECT_EQ(
      ReadBytes(kSettingsFileName),
      "[client]\r\nerrorpage=https://err/\r\nstartpage=\r\n; mine\r\n[server]\r\nurl=old\r\n");
  ClearDataArea();
  ReadSettings();
  EXPECT_EQ(GetPairValue("startpage", 0), "");
  EXPECT_EQ(GetPairValue("errorpage", 0), "https://err/");
}

TEST_F(SettingsTest, AFailedWriteKeepsTheFileAndSaysSo) {
  const std::string old = "[server]\r\nurl=http://old/\r\n";
  WriteBytes(kSettingsFileName, old);
  ReadSettings();
  SetPairValue("server_url", "http://new/", 0);
  // The replace hook returning -1 makes the write fail. The old file bytes must stay untouched,
  // and WriteSettings must return false.
  SetReplaceFileForTesting([](const char*, const char*) { return -1; });
  EXPECT_FALSE(WriteSettings());
  EXPECT_EQ(ReadBytes(kSettingsFileName), old);
  EXPECT_EQ(GetPairValue("server_url", 0), "http://new/");  // kept while the process runs
}

TEST_F(SettingsTest, EachWorkingDirectoryHasItsOwnFile) {
  std::filesystem::create_directory("other");
  WriteBytes("other/Torvane.ini", "[server]\nurl=http://other/\n");
  WriteBytes(kSettingsFileName, "[server]\nurl=http://here/\n");
  {
    CurrentDirectoryGuard inOther("other");
    ReadSettings();
  }
  // Values read while the other directory was current stay in the data area after the guard
  // restores the test directory.
  EXPECT_EQ(GetPairValue("server_url", 0), "http://other/");
  ClearDataArea();
  ReadSettings();
  EXPECT_EQ(GetPairValue("server_url", 0), "http://here/");
}

}  // namespace
