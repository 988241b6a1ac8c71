// The navigation filter against real pages in the real engine.
#include <gtest/gtest.h>

#include "BrowserFixture.h"
#include "HandOffRecorder.h"
#include "data/DataArea.h"

namespace {

// With the pending address at None, the first window goes to the start page and carries it as its
// caption before the load finishes.
TEST_F(BrowserTest, FirstWindowOpensTheStartPageCaptionedWithItsAddress) {
  CChildFrame& window = frame->OnFileNew();
  EXPECT_EQ(window.GetWindowText(), startPage);
  ASSERT_TRUE(WaitForPage(ViewOf(window), startPage));
  EXPECT_EQ(RunScript(ViewOf(window), "document.title"), "Start");
  // The frame's own title is fixed and does not follow the page.
  EXPECT_EQ(frame->get_title(), "Brenmoor");
}

TEST_F(BrowserTest, ListedLinkOpensInPlaceAndTheCaptionKeepsTheFirstAddress) {
  CChildFrame& window = OpenWindowOn(startPage);
  ClickLinkTo(ViewOf(window), listedPage);
  ASSERT_TRUE(WaitForPage(ViewOf(window), listedPage));
  // Navigating in place leaves the caption at the address the window opened on.
  EXPECT_EQ(window.GetWindowText(), startPage);
  EXPECT_EQ(frame->get_title(), "Brenmoor");
  EXPECT_EQ(HandOff().Addresses(), std::vector<std::string>{});
}

// Every address here differs from a listed one or is on another site: the
// page stays and the desktop gets exactly that address, once.
TEST_F(BrowserTest, UnlistedWebAddressesAreRefusedAndHandedOffOnce) {
  // Each case misses a listed address by one exact detail, so the list must match whole,
  // case-sensitive strings. The https and mail cases need no server because they are only handed
  // off.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"another site", unlisted.Url("/elsewhere/")},   {"letter case", listed.Url("/Listed/")},
      {"no trailing slash", listed.Url("/listed")},    {"added query", listed.Url("/listed/?q=1")},
      {"added fragment", listed.Url("/listed/#part")}, {"https", "https://127.0.0.1:8443/secure/"},
      {"mail", "mailto:someone@example.org"},
  };
  CChildFrame& window = OpenWindowOn(startPage);
  for (const auto& [name, address] : cases) {
    SCOPED_TRACE(name);
    // The record is forgotten per case, so the counts below see only this case's hand-off and not
    // the previous sentinel.
    HandOff().Forget();
    ClickLinkTo(ViewOf(window), address);
    // Waiting comes before settling, so this address's own hand-off is in before the sentinel is
    // sent.
    ASSERT_TRUE(HandOff().WaitFor(address));
    SettleNavigations(ViewOf(window));
    EXPECT_EQ(HandOff().CountOf(address), 1);
    EXPECT_EQ(CurrentAddress(ViewOf(window)), startPage);
  }
  // The near-miss paths were refused before any request reached the listed server.
  EXPECT_EQ(listed.RequestCount("/Listed/") + listed.RequestCount("/listed"), 0);
}

// Addresses of other schemes are cancelled and never given to the desktop:
// a page must not be able to open local files or start programs through it.
TEST_F(BrowserTest, OtherSchemesAreCancelledWithoutHandOff) {
  // None of these is a web or mail address, so each one is only cancelled and the wait rests on
  // the sentinel alone.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"local file", "file:///etc/passwd"},
      {"data", "data:text/html,<h1>hi</h1>"},
      {"custom scheme", "torvane-test-scheme:run"},
      {"ftp", "ftp://127.0.0.1/file"},
  };
  CChildFrame& window = OpenWindowOn(startPage);
  for (const auto& [name, address] : cases) {
    SCOPED_TRACE(name);
    HandOff().Forget();
    ClickLinkTo(ViewOf(window), address);
    SettleNavigations(ViewOf(window));
    // The one record expected is the sentinel that SettleNavigations hands off itself.
    EXPECT_EQ(HandOff().Addresses().size(), 1u) << "only the sentinel may have been handed off";
    EXPECT_EQ(CurrentAddress(ViewOf(window)), startPage);
  }
}

TEST_F(BrowserTest, ListedPageLoadsWhileItsUnlistedFrameIsRefused) {
  const std::string frameAddress = unlisted.Url("/framed/");
  listed.AddPage("/with-frame/", "<html><body><p id='own'>own text</p><iframe src='" +
                                     frameAddress + "'></iframe></body></html>");
  AllowSite(listed.Url("/with-frame/"));
  CChildFrame& window = OpenWindowOn(listed.Url("/with-frame/"));
  // The frame's address is handed off while the page itself loads as usual.
  ASSERT_TRUE(HandOff().WaitFor(frameAddress));
  EXPECT_EQ(RunScript(ViewOf(window), "document.getElementById('own').textContent"), "own text");
  EXPECT_EQ(CurrentAddress(ViewOf(window)), listed.Url("/with-frame/"));
}

TEST_F(BrowserTest, FormPostGoesToAListedAddressOnly) {
  listed.AddPostTarget("/post/",
                       "<html><head><title>Posted</title></head><body>thanks</body></html>");
  AllowSite(listed.Url("/post/"));
  const std::string refusedTarget = unlisted.Url("/post/");
  const std::string formPage =
      "<html><body>"
      "<form id='good' method='post' action='" +
      listed.Url("/post/") +
      "'><input name='word' value='sakura'></form>"
      "<form id='bad' method='post' action='" +
      refusedTarget +
      "'><input name='word' value='secret'></form>"
      "</body></html>";
  listed.AddPage("/form/", formPage);
  AllowSite(listed.Url("/form/"));
  CChildFrame& window = OpenWindowOn(listed.Url("/form/"));

  // The refusal leaves the window on the form page before the listed form is tried.
  RunScript(ViewOf(window), "document.getElementById('bad').submit(); 'sent'");
  ASSERT_TRUE(HandOff().WaitFor(refusedTarget));
  SettleNavigations(ViewOf(window));
  EXPECT_EQ(CurrentAddress(ViewOf(window)), listed.Url("/form/"));

  RunScript(ViewOf(window), "document.getElementById('good').submit(); 'sent'");
  ASSERT_TRUE(WaitForPage(ViewOf(window), listed.Url("/post/")));
  // Only the listed form's body arrived, and only once.
  EXPECT_EQ(listed.PostedBodies("/post/"), std::vector<std::string>{"word=sakura"});
}

// The engine reports each hop of a server redirect; a listed address that
// redirects to an unlisted one must not take the window there.
TEST_F(BrowserTest, RedirectToAnUnlistedAddressIsRefusedAtTheHop) {
  const std::string target = unlisted.Url("/landing/");
  listed.AddRedirect("/jump/", target);
  AllowSite(listed.Url("/jump/"));
  CChildFrame& window = OpenWindowOn(startPage);
  ClickLinkTo(ViewOf(window), listed.Url("/jump/"));
  ASSERT_TRUE(HandOff().WaitFor(target));
  SettleNavigations(ViewOf(window));
  // The listed hop itself was fetched once; the refusal came at its redirect to the unlisted
  // address.
  EXPECT_EQ(listed.RequestCount("/jump/"), 1);
  EXPECT_EQ(HandOff().CountOf(target), 1);
  EXPECT_EQ(CurrentAddress(ViewOf(window)), startPage);
}

TEST_F(BrowserTest, RedirectBetweenListedAddressesIsFollowed) {
  // A permanent 301 redirect between two listed addresses is followed to its end.
  listed.AddRedirect("/jump/", listedPage, 301);
  AllowSite(listed.Url("/jump/"));
  CChildFrame& window = OpenWindowOn(startPage);
  ClickLinkTo(ViewOf(window), listed.Url("/jump/"));
  EXPECT_TRUE(WaitForPage(ViewOf(window), listedPage));
}

}  // namespace
