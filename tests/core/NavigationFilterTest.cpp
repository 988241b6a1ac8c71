/*
 * Tests DecideNavigation, which allows an address only when its text equals "about:blank", the
 * start page value or a listed site URL. It also tests InitialNavigationAddress and
 * IsHandOffAddress, which picks the addresses that may be passed on elsewhere. The fixture sets
 * the pending URL to "None", which makes the initial address fall back to the start page.
 */
#include "browser/NavigationFilter.h"

#include <gtest/gtest.h>

#include <string>

#include "data/DataArea.h"

namespace {

class NavigationFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearDataArea();
    SetPendingUrl("None");
  }
  void TearDown() override { ClearDataArea(); }

  static void AddSite(const std::string& url) {
    AddSiteName("site");
    AddSiteUrl(url);
  }
};

constexpr auto Allow = NavigationDecision::Allow;
constexpr auto Refuse = NavigationDecision::Refuse;

TEST_F(NavigationFilterTest, OnlyExactTextsPass) {
  // server_url sits among the pairs, but its address is still refused, as a case below shows.
  AppendPair("server_url", "http://127.0.0.1/tq/file/");
  AppendPair("startpage", "http://127.0.0.1/start/");
  AddSite("http://example.test/");
  AddSite("https://other.test/page?x=1");

  struct Case {
    std::string url;
    NavigationDecision expected;
  };
  // Any difference in the text refuses the address: letter case, a missing slash, a port, a query
  // or a fragment.
  const Case cases[] = {
      {"about:blank", Allow},
      {"About:blank", Refuse},
      {"about:blank#top", Refuse},
      {"http://example.test/", Allow},
      {"http://example.test", Refuse},
      {"http://EXAMPLE.test/", Refuse},
      {"http://example.test/?q", Refuse},
      {"http://example.test/#f", Refuse},
      {"http://example.test:80/", Refuse},
      {"http://example.test/more", Refuse},
      {"https://other.test/page?x=1", Allow},
      {"http://127.0.0.1/start/", Allow},
      {"http://127.0.0.1/start", Refuse},
      {"http://127.0.0.1/tq/file/", Refuse},
      {"", Refuse},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecideNavigation(c.url), c.expected) << c.url;
  }
}

TEST_F(NavigationFilterTest, EmptyListLetsOnlyBlankAndStartPageThrough) {
  AppendPair("startpage", "http://start/");
  EXPECT_EQ(DecideNavigation("about:blank"), Allow);
  EXPECT_EQ(DecideNavigation("http://start/"), Allow);
  EXPECT_EQ(DecideNavigation("http://elsewhere/"), Refuse);
}

TEST_F(NavigationFilterTest, EmptyEntriesLetOnlyTheEmptyAddressThrough) {
  AddSite("");
  EXPECT_EQ(DecideNavigation(""), Allow);
  // Clearing removes the empty site, so the second Allow comes only from the empty start page.
  ClearDataArea();
  AppendPair("startpage", "");  // stored as "Non", read back as ""
  EXPECT_EQ(DecideNavigation(""), Allow);
  // "Non", the stored form of the empty value, is never matched itself.
  EXPECT_EQ(DecideNavigation("Non"), Refuse);
}

TEST_F(NavigationFilterTest, ReloadedListAppliesToTheNextDecision) {
  AddSite("http://old/");
  EXPECT_EQ(DecideNavigation("http://old/"), Allow);
  ClearDataArea();
  AddSite("http://new/");
  EXPECT_EQ(DecideNavigation("http://old/"), Refuse);
  EXPECT_EQ(DecideNavigation("http://new/"), Allow);
}

TEST_F(NavigationFilterTest, InitialAddressIsPendingUrlOrStartPage) {
  AppendPair("startpage", "http://start/");
  struct Case {
    std::string pending;
    std::string expected;
  };
  // Only the exact text "None" falls back to the start page. "none" in lower case and the empty
  // text are taken as addresses.
  const Case cases[] = {
      {"None", "http://start/"},
      {"none", "none"},
      {"http://chosen/", "http://chosen/"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SetPendingUrl(c.pending);
    EXPECT_EQ(InitialNavigationAddress(), c.expected) << c.pending;
  }
  ClearDataArea();
  SetPendingUrl("None");
  // With no start page pair, the fallback is the empty text.
  EXPECT_EQ(InitialNavigationAddress(), "");
}

TEST(HandOffAddress, OnlyWebAndMailAddressesLeave) {
  struct Case {
    std::string url;
    bool expected;
  };
  // Only http and https, in any letter case and with a non-empty host, plus mailto may leave. An
  // empty host, a space, a control byte or anything before the scheme refuses the address, while
  // non-ASCII bytes in the host are accepted.
  const Case cases[] = {
      {"http://example.test/", true},
      {"HTTPS://example.test/a?b#c", true},
      {"hTtP://user@host:8080/", true},
      {"mailto:someone@example.test", true},
      {"MailTo:someone@example.test", true},
      {"https://\x83\x65/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"data:text/html,x", false},
      {"ftp://example.test/", false},
      {"about:blank", false},
      {"smb://host/share", false},
      {"http:example.test", false},
      {"http://", false},
      {"https:///path", false},
      {"http://user@/", false},
      {"http://:80/", false},
      {"http", false},
      {"", false},
      {" http://example.test/", false},
      {"http://example.test/ x", false},
      {"http://exa\nmple.test/", false},
      {"-http://example.test/", false},
      {"1http://example.test/", false},
      {"/relative/path", false},
      {"http\x7F://example.test/", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsHandOffAddress(c.url), c.expected) << c.url;
  }
}

}  // namespace
