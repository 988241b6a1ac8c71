/*
 * Exercises the global data area through its free functions: key and value pairs kept in one flat
 * list, the parallel site name and URL columns, the URL index behind IsListedSiteUrl, and the
 * pending URL. The state is process-wide, so every test starts and ends with a cleared area, and
 * nothing from one test can leak into the next.
 */
#include "data/DataArea.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

namespace {

class DataAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // ClearDataArea keeps the pending URL, as a test below shows, so SetUp resets it separately.
    ClearDataArea();
    SetPendingUrl("");
  }
  void TearDown() override { ClearDataArea(); }
};

TEST_F(DataAreaTest, EmptyKeyAndValueAreStoredAsNonAndReadBackEmpty) {
  EXPECT_EQ(GetPairValue("", 0), "");
  AppendPair("", "");
  // Keys and values alternate in one list, and an empty text is stored as "Non". Reading turns
  // "Non" back into the empty text, so a real value of "Non" also reads back empty.
  ASSERT_EQ(TheDataArea().m_pairs, (std::vector<std::string>{"Non", "Non"}));
  EXPECT_EQ(GetPairValue("", 0), "");
  EXPECT_EQ(GetPairValue("Non", 0), "");

  AppendPair("startpage", "Non");
  EXPECT_EQ(GetPairValue("startpage", 0), "");
}

TEST_F(DataAreaTest, OccurrencesAreCountedInListOrder) {
  AppendPair("key", "first");
  AppendPair("other", "x");
  AppendPair("key", "second");
  struct Case {
    std::string key;
    int n;
    std::string expected;
  };
  // n counts the occurrences of a key from zero, in list order. A negative n, an n past the last
  // occurrence, or a key that differs only in letter case gives the empty text.
  const Case cases[] = {
      {"key", 0, "first"}, {"key", 1, "second"}, {"key", 2, ""},
      {"key", -1, ""},     {"KEY", 0, ""},       {"other", 0, "x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPairValue(c.key, c.n), c.expected) << c.key << " #" << c.n;
  }
}

TEST_F(DataAreaTest, SetPairValueReplacesOnlyAnExistingOccurrence) {
  AppendPair("startpage", "http://a/");
  AppendPair("startpage", "http://b/");

  EXPECT_EQ(SetPairValue("missing", "v", 0), 0);
  EXPECT_EQ(SetPairValue("startpage", "v", 2), 0);
  EXPECT_EQ(SetPairValue("Startpage", "v", 0), 0);
  // None of the refused calls added a pair: the four entries are still the two pairs.
  EXPECT_EQ(TheDataArea().m_pairs.size(), 4u);

  EXPECT_EQ(SetPairValue("startpage", "", 1), 1);
  // Index 3 is the value of the second pair. Unlike AppendPair, SetPairValue stores an empty value
  // as it is.
  EXPECT_EQ(TheDataArea().m_pairs[3], "");  // no "Non" on this path
  EXPECT_EQ(GetPairValue("startpage", 1), "");
  EXPECT_EQ(GetPairValue("startpage", 0), "http://a/");
}

TEST_F(DataAreaTest, SiteColumnsStayParallelAndOutOfRangeGivesEmpty) {
  AddSiteName("\x83\x8a\x83\x58\x83\x67");  // a Shift-JIS name passes unchanged
  AddSiteUrl("http://one/");
  AddSiteName("");
  AddSiteUrl("");
  ASSERT_EQ(GetSiteCount(), 2);
  EXPECT_EQ(GetSiteName(0), "\x83\x8a\x83\x58\x83\x67");
  EXPECT_EQ(GetSiteUrl(0), "http://one/");
  EXPECT_EQ(GetSiteName(1), "");
  for (const int index : {-1, 2, 1000}) {
    EXPECT_EQ(GetSiteName(index), "") << index;
    EXPECT_EQ(GetSiteUrl(index), "") << index;
  }
}

TEST_F(DataAreaTest, ClearEmptiesEverythingButThePendingUrl) {
  AppendPair("server_url", "http://s/");
  AddSiteName("n");
  AddSiteUrl("http://u/");
  SetPendingUrl("http://pending/");

  ClearDataArea();

  EXPECT_EQ(GetSiteCount(), 0);
  EXPECT_TRUE(TheDataArea().m_pairs.empty());
  EXPECT_FALSE(IsListedSiteUrl("http://u/"));
  EXPECT_EQ(GetPendingUrl(), "http://pending/");
}

TEST_F(DataAreaTest, UrlIndexFollowsTheColumnExactly) {
  for (int i = 0; i < 5000; ++i) {
    AddSiteName("n");
    AddSiteUrl("http://site" + std::to_string(i) + "/");
  }
  // A second entry for a URL that is already listed. RemoveSitesFrom(10) below drops it together
  // with sites 10 and up.
  AddSiteName("dup");
  AddSiteUrl("http://site7/");
  EXPECT_TRUE(IsListedSiteUrl("http://site0/"));
  EXPECT_TRUE(IsListedSiteUrl("http://site4999/"));
  EXPECT_FALSE(IsListedSiteUrl("http://site5000/"));
  // Lookups compare whole texts exactly, so a prefix or a change in letter case is not a match.
  EXPECT_FALSE(IsListedSiteUrl("http://site1"));
  EXPECT_FALSE(IsListedSiteUrl("HTTP://site1/"));
  EXPECT_FALSE(IsListedSiteUrl(""));

  // RemoveSitesFrom(k) keeps indices 0 to k-1 and cuts everything after them from both columns and
  // from the index.
  RemoveSitesFrom(10);
  EXPECT_EQ(GetSiteCount(), 10);
  EXPECT_EQ(GetSiteName(9), "n");
  EXPECT_TRUE(IsListedSiteUrl("http://site9/"));
  EXPECT_FALSE(IsListedSiteUrl("http://site10/"));

  AddSiteName("empty");
  AddSiteUrl("");
  // The empty text counts as listed once some site has it as its URL.
  EXPECT_TRUE(IsListedSiteUrl(""));
}

TEST_F(DataAreaTest, UrlIndexAgreesWithTheColumnThroughEveryChange) {
  // Adds in small and large batches, duplicates, questions between them and
  // cuts from the end, checked against a plain set of the column's texts.
  std::mt19937 random(7);
  std::multiset<std::string> listed;
  constexpr int kUrls = 20000;
  const auto randomUrl = [&random] { return "u" + std::to_string(random() % kUrls); };
  for (int round = 0; round < 30; ++round) {
    // Rounds 0, 7, 14, 21 and 28 each add 15000 sites, enough to make the index grow a lot. The
    // other rounds add between 0 and 49.
    const int batch = round % 7 == 0 ? 15000 : static_cast<int>(random() % 50);
    for (int i = 0; i < batch; ++i) {
      const std::string url = randomUrl();
      AddSiteName("n");
      AddSiteUrl(url);
      listed.insert(url);
    }
    // After each batch, every one of the 20000 possible URLs is asked about, listed or not, and
    // the answer is compared with the multiset.
    for (int n = 0; n < kUrls; ++n) {
      const std::string url = "u" + std::to_string(n);
      ASSERT_EQ(IsListedSiteUrl(url), listed.count(url) != 0) << url << " round " << round;
    }
    // Rounds 10 and 21 cut the list to half its size.
    if (round % 11 == 10) {
      const int keep = GetSiteCount() / 2;
      for (int i = keep; i < GetSiteCount(); ++i) {
        // erase(find) removes a single copy. Erasing by value would drop every copy, and a URL
        // that is still listed lower in the column would then wrongly count as gone.
        listed.erase(listed.find(GetSiteUrl(i)));
      }
      RemoveSitesFrom(keep);
    }
  }
}

}  // namespace
