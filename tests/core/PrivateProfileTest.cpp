/*
 * Tests GetPrivateProfileString and WritePrivateProfileString, INI-style reading and writing on
 * real files. Reading ignores letter case in section and key names, trims blanks, strips matched
 * quotes, skips comment lines, takes the first match and cuts a value to 511 bytes without
 * splitting a double-byte character. Writing changes only the one value and keeps every other
 * byte. It goes through a replace step that tests can swap out with SetReplaceFileForTesting. A
 * failed write or replace leaves the old file whole, with no temporary file left beside it.
 */
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "TempDir.h"

namespace {

class PrivateProfileTest : public ::testing::Test {
 protected:
  // Puts the real replace step back, so a failing hook cannot reach later tests.
  void TearDown() override { SetReplaceFileForTesting(nullptr); }

  std::string Read(const std::string& section, const std::string& key) const {
    return GetPrivateProfileString(section, key, "<default>", m_path);
  }
  // Counts the directory entries. A count of one shows that a write left no temporary file next to
  // the INI file.
  std::size_t FilesInDirectory() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(m_dir.Path()),
                                                  std::filesystem::directory_iterator()));
  }

  TempDir m_dir;
  std::string m_path = m_dir.File("Torvane.ini");
};

TEST_F(PrivateProfileTest, MissingFileGivesTheDefault) {
  EXPECT_EQ(Read("server", "url"), "<default>");
  EXPECT_FALSE(std::filesystem::exists(m_path));
}

TEST_F(PrivateProfileTest, ReadingRules) {
  struct Case {
    const char* name;
    std::string file;
    std::string expected;  // of server / url
  };
  const std::string long600(600, 'v');
  const std::string kana = "\x83\x8A";
  std::string doubleByte = "ab";
  for (int i = 0; i < 300; ++i) {
    // "ab" plus 300 two-byte characters makes 602 bytes. A cut at 511 would fall inside the 255th
    // character, which begins at byte 510, so the value stops at 510 bytes.
    doubleByte += kana;
  }
  // A later section with the same name is read as part of the first one, and within it the first
  // matching key wins.
  const Case cases[] = {
      {"CR LF", "[server]\r\nurl=http://a/\r\n", "http://a/"},
      {"LF", "[server]\nurl=http://a/\n", "http://a/"},
      {"no final line end", "[server]\nurl=http://a/", "http://a/"},
      {"letter case of names", "[SeRvEr]\nURL=x\n", "x"},
      {"blanks in the header", "[ server ]\nurl=x\n", "x"},
      {"blanks trimmed", "[server]\n  url \t=  x y \t\n", "x y"},
      {"double quotes", "[server]\nurl=\" x \"\n", " x "},
      {"single quotes", "[server]\nurl='x'\n", "x"},
      {"unmatched quotes kept", "[server]\nurl=\"x'\n", "\"x'"},
      {"a lone quote kept", "[server]\nurl=\"\n", "\""},
      {"empty value is not the default", "[server]\nurl=\n", ""},
      {"empty quoted value", "[server]\nurl=\"\"\n", ""},
      {"key missing", "[server]\nother=x\n", "<default>"},
      {"key in another section", "[client]\nurl=x\n", "<default>"},
      {"key before any section", "url=x\n[server]\n", "<default>"},
      {"comment line", "[server]\n;url=x\n  ; url=y\n", "<default>"},
      {"value starting with ;", "[server]\nurl=;x\n", ";x"},
      {"value starting with #", "[server]\nurl=#x\n", "#x"},
      {"first of duplicate keys", "[server]\nurl=first\nurl=second\n", "first"},
      {"duplicate sections read as one", "[server]\na=1\n[client]\nurl=c\n[server]\nurl=s\n", "s"},
      {"first section wins", "[server]\nurl=1\n[server]\nurl=2\n", "1"},
      {"byte-order mark", "\xEF\xBB\xBF[server]\r\nurl=x\r\n", "x"},
      {"CR inside a value", "[server]\nurl=a\rb\n", "a\rb"},
      {"header without ]", "[server\nurl=x\n", "<default>"},
      {"line without =", "[server]\nurl\n", "<default>"},
      {"600-byte value cut to 511", "[server]\nurl=" + long600 + "\n", long600.substr(0, 511)},
      {"cut keeps whole characters", "[server]\nurl=" + doubleByte + "\n",
       doubleByte.substr(0, 510)},
      {"Shift-JIS passes", "[server]\nurl=\x83\x5C\x83\x8A\n", "\x83\x5C\x83\x8A"},
      {"NUL byte in a value", std::string("[server]\nurl=a\0b\n", 17), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    WriteBytes(m_path, c.file);
    EXPECT_EQ(Read("server", "url"), c.expected) << c.name;
  }
  WriteBytes(m_path, "[server]\nurl=abc\n");
  // The fifth argument acts as a buffer size. A size of 3 leaves room for 2 bytes, and 0 gives the
  // empty text. A default longer than 511 bytes is cut as well.
  EXPECT_EQ(GetPrivateProfileString("server", "url", "d", m_path, 3), "ab");
  EXPECT_EQ(GetPrivateProfileString("server", "url", "d", m_path, 0), "");
  EXPECT_EQ(GetPrivateProfileString("server", "missing", long600, m_path).size(), 511u);
}

TEST_F(PrivateProfileTest, WritingChangesOnlyTheOneValue) {
  struct Case {
    const char* name;
    std::optional<std::string> before;  // no file at all when empty
    std::string value;
    std::string after;
    std::string readBack;
  };
  // A new file, or one without any line end, gets CR LF. Otherwise added lines follow the file's
  // own line end. Values with edge blanks or quotes are written inside double quotes so that they
  // read back unchanged. A CR or LF ends the value, so a value cannot add lines.
  const Case cases[] = {
      {"new file", std::nullopt, "v", "[server]\r\nurl=v\r\n", "v"},
      {"empty file", "", "v", "[server]\r\nurl=v\r\n", "v"},
      {"existing key, CR LF", "[server]\r\nurl=old\r\n[client]\r\nstartpage=s\r\n", "v",
       "[server]\r\nurl=v\r\n[client]\r\nstartpage=s\r\n", "v"},
      {"existing key, LF", "[server]\nurl=old\n", "v", "[server]\nurl=v\n", "v"},
      {"spelling, blanks and comments kept", "; c\r\n[Server]\r\n  URL = old ; not a comment\r\n",
       "v", "; c\r\n[Server]\r\n  URL = v\r\n", "v"},
      {"key added to its section", "[server]\nother=1\n\n[client]\n", "v",
       "[server]\nother=1\nurl=v\n\n[client]\n", "v"},
      {"key added after a bare header", "[server]", "v", "[server]\r\nurl=v\r\n", "v"},
      {"section added", "[client]\nstartpage=s", "v", "[client]\nstartpage=s\n[server]\nurl=v\n",
       "v"},
      {"only the first duplicate changes", "[server]\nurl=a\nurl=b\n", "v",
       "[server]\nurl=v\nurl=b\n", "v"},
      {"byte-order mark kept", "\xEF\xBB\xBF[server]\r\nurl=o\r\n", "v",
       "\xEF\xBB\xBF[server]\r\nurl=v\r\n", "v"},
      {"byte-order mark alone", "\xEF\xBB\xBF", "v", "\xEF\xBB\xBF[server]\r\nurl=v\r\n", "v"},
      {"empty value", "[server]\nurl=old\n", "", "[server]\nurl=\n", ""},
      {"blanks kept by quoting", "[server]\nurl=o\n", " v ", "[server]\nurl=\" v \"\n", " v "},
      {"quotes kept by quoting", "[server]\nurl=o\n", "'v'", "[server]\nurl=\"'v'\"\n", "'v'"},
      {"CR ends the value", "[server]\nurl=o\n", "a\rb", "[server]\nurl=a\n", "a"},
      {"LF cannot add a line", "[server]\nurl=o\n", "a\n[x]\ny=z", "[server]\nurl=a\n", "a"},
      {"Shift-JIS passes", "[server]\nurl=o\n", "\x83\x5C", "[server]\nurl=\x83\x5C\n", "\x83\x5C"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(m_path);
    if (c.before) {
      WriteBytes(m_path, *c.before);
    }
    ASSERT_TRUE(WritePrivateProfileString("server", "url", c.value, m_path)) << c.name;
    EXPECT_EQ(ReadBytes(m_path), c.after) << c.name;
    EXPECT_EQ(Read("server", "url"), c.readBack) << c.name;
    // Exactly one file in the directory after each write: the temporary file is gone.
    EXPECT_EQ(FilesInDirectory(), 1u) << c.name;
  }
}

TEST_F(PrivateProfileTest, NamesThatCannotBeWrittenAreRefused) {
  WriteBytes(m_path, "[server]\nurl=x\n");
  // These names could not be read back as written: they are empty, hold a ], a = or a line break,
  // or start with ; or a blank. The file stays untouched.
  for (const auto& [section, key] : {std::pair{"", "url"},
                                     {"server", ""},
                                     {"a]b", "url"},
                                     {"server", "a=b"},
                                     {"server", "u\nrl"},
                                     {"server", ";url"},
                                     {" server", "url"}}) {
    EXPECT_FALSE(WritePrivateProfileString(section, key, "v", m_path)) << section << "/" << key;
  }
  EXPECT_EQ(ReadBytes(m_path), "[server]\nurl=x\n");
}

const char kOldFile[] = "[server]\r\nurl=old\r\n; every byte of this file matters\r\n";

TEST_F(PrivateProfileTest, AFailedReplaceLeavesTheOldFileWhole) {
  WriteBytes(m_path, kOldFile);
  // The hook fails as a rename across devices would.
  SetReplaceFileForTesting([](const char*, const char*) {
    errno = EXDEV;
    return -1;
  });
  EXPECT_FALSE(WritePrivateProfileString("server", "url", "new", m_path));
  EXPECT_EQ(ReadBytes(m_path), kOldFile);
  EXPECT_EQ(FilesInDirectory(), 1u);  // no temporary file left behind
}

TEST_F(PrivateProfileTest, AFailedWriteLeavesTheOldFileWhole) {
  WriteBytes(m_path, kOldFile);
  // A file size limit below the new file's size makes the write fail for
  // real, as a full disk would.
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  // With SIGXFSZ ignored, going over the limit makes the write return an error instead of ending
  // the process. The limit and the handler are put back before any check, so a failing check
  // cannot leave them changed.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = previous;
  tight.rlim_cur = 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  const bool written = WritePrivateProfileString("server", "url", "new", m_path);
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadBytes(m_path), kOldFile);
  EXPECT_EQ(FilesInDirectory(), 1u);
}

TEST_F(PrivateProfileTest, AFileThatCannotBeReadIsNotOverwritten) {
  // A directory at the path cannot be read as a profile, so the write is refused rather than
  // replacing it.
  std::filesystem::create_directory(m_path);
  EXPECT_FALSE(WritePrivateProfileString("server", "url", "v", m_path));
  EXPECT_TRUE(std::filesystem::is_directory(m_path));
  EXPECT_EQ(Read("server", "url"), "<default>");
}

TEST_F(PrivateProfileTest, ModeAndLinksSurviveAWrite) {
  const std::string real = m_dir.File("real.ini");
  WriteBytes(real, kOldFile);
  ::chmod(real.c_str(), 0640);
  // A relative symbolic link: the write reaches the real file through the link, the link survives,
  // and the real file keeps mode 0640.
  std::filesystem::create_symlink("real.ini", m_path);

  ASSERT_TRUE(WritePrivateProfileString("server", "url", "new", m_path));
  EXPECT_TRUE(std::filesystem::is_symlink(m_path));
  EXPECT_EQ(Read("server", "url"), "new");
  struct stat status {};
  ASSERT_EQ(::stat(real.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);

  // A new file gets the permissions the umask allows, like any other.
  const mode_t previous = ::umask(027);
  const bool created = WritePrivateProfileString("server", "url", "v", m_dir.File("new.ini"));
  ::umask(previous);
  ASSERT_TRUE(created);
  ASSERT_EQ(::stat(m_dir.File("new.ini").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

}  // namespace
