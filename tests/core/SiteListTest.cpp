/*
 * Tests the field splitter (CountFields and GetField) and LoadSiteList. The loader reads the list
 * file from the current directory and skips the first line as a header. It stops at a line that is
 * exactly EOF, and appends the first two fields of every line with at least two fields as a site
 * name and URL. After a successful read it returns 1 and deletes the file. When the file cannot be
 * opened or read it returns 0, and both the loaded sites and the file stay as they were.
 * LoadedSites reads the result back through the index-based getters.
 */
#include "whitelist/SiteList.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "data/DataArea.h"
#include "files/FileControl.h"

namespace {

using Sites = std::vector<std::pair<std::string, std::string>>;

// Collects every loaded site as a name and URL pair, in index order.
Sites LoadedSites() {
  Sites sites;
  for (int i = 0; i < GetSiteCount(); ++i) {
    sites.emplace_back(GetSiteName(i), GetSiteUrl(i));
  }
  return sites;
}

TEST(ListFields, CountAndTake) {
  struct Case {
    std::string line;
    int count;
    std::string first;
    std::string second;
  };
  // A trailing separator adds no field ("name," counts 1, "name,," counts 2), even when it sits
  // inside an unclosed quote. Quotes group commas and are dropped wherever they stand, so
  // "n\"a\"me" gives name and a doubled quote gives nothing. An unclosed quote runs to the end of
  // the line. Bytes above 0x7F pass through unchanged.
  const Case cases[] = {
      {"", 0, "", ""},
      {"name", 1, "name", ""},
      {"name,", 1, "name", ""},
      {"name,,", 2, "name", ""},
      {",http://u/", 2, "", "http://u/"},
      {"a,b,c,d", 4, "a", "b"},
      {"name,\r", 2, "name", "\r"},
      {"\"Tokyo, Japan\",http://t/", 2, "Tokyo, Japan", "http://t/"},
      {"\"open,never,closed", 1, "open,never,closed", ""},
      {"\"open,", 0, "open,", ""},  // the trailing comma counts off even when quoted
      {"n\"a\"me,u\"\"rl", 2, "name", "url"},
      {"\"\",\"\"", 2, "", ""},
      {",", 1, "", ""},
      {",,", 2, "", ""},
      {"\x83\x5C,\x83\x8A", 2, "\x83\x5C", "\x83\x8A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountFields(c.line, ','), c.count) << c.line;
    EXPECT_EQ(GetField(c.line, 1, ','), c.first) << c.line;
    EXPECT_EQ(GetField(c.line, 2, ','), c.second) << c.line;
  }
  // Field numbers start at 1. Number 0, or a number past the last field, gives an empty string.
  EXPECT_EQ(GetField("a,b", 3, ','), "");
  EXPECT_EQ(GetField("a,b,c", 3, ','), "c");
  EXPECT_EQ(GetField(",,x,", 3, ','), "x");
  // A quoted comma does not shift later field numbers: field 3 of "\"a,b\",c,d" is d.
  EXPECT_EQ(GetField("\"a,b\",c,d", 3, ','), "d");
  EXPECT_EQ(GetField("a,b", 0, ','), "");
  EXPECT_EQ(GetField("a;b", 2, ';'), "b");
}

class SiteListTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearDataArea(); }
  void TearDown() override { ClearDataArea(); }

  TempDir m_dir;
  CurrentDirectoryGuard m_cwd{m_dir.Path()};
};

TEST_F(SiteListTest, LoadsRecordsAndDeletesTheFile) {
  struct Case {
    const char* name;
    std::string file;
    Sites sites;
  };
  // A line of one mebibyte shows that lines have no length limit.
  const std::string megabyte(1024 * 1024, 'm');
  // The header line is always dropped, whatever it holds. A line of EOF followed by a CR is not
  // the end marker, because only CR LF counts as a line end. Empty fields, NUL bytes, duplicates
  // and bytes that are not valid text are all kept. A byte-order mark only changes the header
  // line, which is skipped anyway.
  const Case cases[] = {
      {"empty file", "", {}},
      {"only a header", "name,url\r\n", {}},
      {"only EOF", "EOF\r\nA,http://a/\r\n", {}},
      {"EOF ends the list", "h\nA,http://a/\nEOF\nB,http://b/\n", {{"A", "http://a/"}}},
      {"EOF with CR is a line", "h\r\nEOF\r\r\nA,http://a/\r\n", {{"A", "http://a/"}}},
      {"CR of a reply's line end dropped", "h\r\nA,http://a/\r\r\n", {{"A", "http://a/"}}},
      {"header skipped whatever it holds", "X,http://x/\nA,http://a/", {{"A", "http://a/"}}},
      {"short and blank lines skipped", "h\n\nonly\nname,\nA,http://a/\n", {{"A", "http://a/"}}},
      {"empty fields kept", "h\nN,,\n,http://u/\n", {{"N", ""}, {"", "http://u/"}}},
      {"comma then CR", "h\nN,\r\r\n", {{"N", ""}}},
      {"quotes", "h\n\"A, B\",\"http://a/\"\n\"open,x,y\n", {{"A, B", "http://a/"}}},
      {"extra fields ignored", "h\nA,http://a/,z,w\n", {{"A", "http://a/"}}},
      {"byte-order mark only touches the header", "\xEF\xBB\xBFh\nA,u\n", {{"A", "u"}}},
      {"NUL bytes kept", std::string("h\nA\0,u\n", 7), {{std::string("A\0", 2), "u"}}},
      {"invalid Shift-JIS passes", "h\n\x81\xFF\x85,u\x80\n", {{"\x81\xFF\x85", "u\x80"}}},
      {"a megabyte line", "h\n" + megabyte + ",u\n", {{megabyte, "u"}}},
      {"duplicates kept", "h\nA,u\nA,u\n", {{"A", "u"}, {"A", "u"}}},
  };
  for (const Case& c : cases) {
    ClearDataArea();
    WriteBytes(kListFileName, c.file);
    // An empty or header-only file still counts as loaded and returns 1.
    EXPECT_EQ(LoadSiteList(), 1) << c.name;
    EXPECT_EQ(LoadedSites(), c.sites) << c.name;
    // The file is deleted after every successful load, even when it gave no sites.
    EXPECT_FALSE(std::filesystem::exists(kListFileName)) << c.name;
  }
}

TEST_F(SiteListTest, LoaderTakesWhatTheFieldFunctionsTake) {
  // Lines of commas, quotes, CRs and letters in every mix: the loader must
  // accept and take exactly what CountFields and GetField say.
  std::mt19937 random(2024);
  // The comma appears twice, so lines reach two fields more often. The CR tests the cutting rule
  // for fields.
  const char alphabet[] = {'a', 'b', ',', ',', '"', '\r'};
  std::string file = "header\n";
  Sites expected;
  for (int i = 0; i < 3000; ++i) {
    std::string line;
    // Line lengths run from 0 to 8 characters.
    const int length = static_cast<int>(random() % 9);
    for (int j = 0; j < length; ++j) {
      line += alphabet[random() % sizeof alphabet];
    }
    // A line reading EOF would end the list early, so it is left out to keep the expected list
    // complete.
    if (line == "EOF") {
      continue;
    }
    file += line + "\n";
    if (line.ends_with('\r')) {
      line.pop_back();  // as read: CR LF is a line end
    }
    if (CountFields(line, ',') >= 2) {
      // Each field is cut at its first CR, just as the loader does with a line end of CR CR LF.
      const auto cut = [](std::string field) { return field.substr(0, field.find('\r')); };
      expected.emplace_back(cut(GetField(line, 1, ',')), cut(GetField(line, 2, ',')));
    }
  }
  WriteBytes(kListFileName, file);
  ASSERT_EQ(LoadSiteList(), 1);
  EXPECT_EQ(LoadedSites(), expected);
}

// Loading appends without clearing or merging, so the same row loaded twice gives two sites.
TEST_F(SiteListTest, TwoLoadsAppendTwice) {
  WriteBytes(kListFileName, "h\nA,http://a/\n");
  ASSERT_EQ(LoadSiteList(), 1);
  WriteBytes(kListFileName, "h\nA,http://a/\n");
  ASSERT_EQ(LoadSiteList(), 1);
  EXPECT_EQ(LoadedSites(), (Sites{{"A", "http://a/"}, {"A", "http://a/"}}));
}

TEST_F(SiteListTest, AFileThatCannotBeOpenedChangesNothing) {
  // This pre-loaded site must survive every failed load below.
  AddSiteName("kept");
  AddSiteUrl("http://kept/");
  EXPECT_EQ(LoadSiteList(), 0);  // missing

  std::filesystem::create_directory(kListFileName);
  EXPECT_EQ(LoadSiteList(), 0);  // a directory
  // A failed load leaves the directory in place rather than deleting it.
  EXPECT_TRUE(std::filesystem::is_directory(kListFileName));
  std::filesystem::remove(kListFileName);

  WriteBytes(kListFileName, "h\nA,u\n");
  CFileControl holder;
  ASSERT_EQ(holder.OpenRead(kListFileName), 1);
  // While another CFileControl holds the file open for reading, the load returns 0, and both the
  // file bytes and the loaded sites stay unchanged.
  EXPECT_EQ(LoadSiteList(), 0);  // held open
  EXPECT_EQ(ReadBytes(kListFileName), "h\nA,u\n");
  EXPECT_EQ(LoadedSites(), (Sites{{"kept", "http://kept/"}}));
}

TEST_F(SiteListTest, AnUnreadableFileIsKeptAndLoadsNothing) {
  AddSiteName("kept");
  AddSiteUrl("http://kept/");
  // The symlink points at a file that can be opened but whose read fails, so the load returns 0
  // and the link is not deleted.
  std::filesystem::create_symlink("/proc/self/mem", kListFileName);
  EXPECT_EQ(LoadSiteList(), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(kListFileName));
  EXPECT_EQ(LoadedSites(), (Sites{{"kept", "http://kept/"}}));
}

TEST_F(SiteListTest, TheListIsTakenFromTheCurrentDirectoryOfTheCall) {
  std::filesystem::create_directory("other");
  WriteBytes("other/Torvane.csv", "h\nB,http://b/\n");
  WriteBytes(kListFileName, "h\nA,http://a/\n");
  {
    CurrentDirectoryGuard inOther("other");
    ASSERT_EQ(LoadSiteList(), 1);
  }
  EXPECT_EQ(LoadedSites(), (Sites{{"B", "http://b/"}}));
  // Only the file in the other directory was read and deleted, so the file here stays.
  EXPECT_TRUE(std::filesystem::exists(kListFileName));
}

}  // namespace
