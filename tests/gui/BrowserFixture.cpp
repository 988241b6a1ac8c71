/*
 * Gives each browser test two loopback page servers, a data area whose start page and list name
 * the listed site's start and /listed/ pages, and a main frame on screen. Teardown fails the test
 * if the unlisted server saw any request. Tests open windows with OpenWindowOn, drive pages with
 * ClickLinkTo, and call SettleNavigations before they count hand-offs.
 */
#include "BrowserFixture.h"

#include "HandOffRecorder.h"
#include "data/DataArea.h"

namespace {

// Quotes text as a single-quoted script literal. Quotes and backslashes get a backslash and a
// newline becomes \n, so it's turns into 'it\'s'.
std::string JsString(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'' || c == '\\') quoted += '\\';
    if (c == '\n') {
      quoted += "\\n";
      continue;
    }
    quoted += c;
  }
  return quoted + "'";
}

}  // namespace

void BrowserTest::SetUp() {
  GuiTest::SetUp();
  startPage = listed.Url("/start/");
  listedPage = listed.Url("/listed/");
  listed.AddPage("/start/",
                 "<html><head><title>Start</title></head><body><h1>Start</h1></body></html>");
  listed.AddPage("/listed/",
                 "<html><head><title>Listed</title></head><body>listed page</body></html>");
  unlisted.AddPage("/.*", "<html><body>unlisted page</body></html>");
  SetStartPage(startPage);
  AllowSite(listedPage);
  frame = std::make_unique<CMainFrame>();
  frame->present();
}

void BrowserTest::TearDown() {
  frame.reset();
  EXPECT_EQ(unlisted.Requests(), std::vector<std::string>{})
      << "the browser fetched an unlisted page";
}

CChildFrame& BrowserTest::OpenWindowOn(const std::string& address) {
  // The pending address is swapped in for this one window only and then put back, so any value a
  // test set survives.
  const std::string pending = GetPendingUrl();
  SetPendingUrl(address);
  CChildFrame& window = frame->OnFileNew();
  SetPendingUrl(pending);
  EXPECT_TRUE(WaitForPage(ViewOf(window), address)) << "never loaded " << address;
  return window;
}

void BrowserTest::ClickLinkTo(WebKitWebView* view, const std::string& href,
                              const std::string& target) {
  RunScript(view, "(() => { const a = document.createElement('a'); a.href = " + JsString(href) +
                      "; a.target = " + JsString(target) + "; a.textContent = 'link';" +
                      " document.body.appendChild(a); a.click(); return 'clicked'; })()");
}

void BrowserTest::SettleNavigations(WebKitWebView* view) {
  // A random path keeps each sentinel distinct, so a record left by an earlier call cannot satisfy
  // this wait.
  const std::string sentinel = unlisted.Url("/sentinel/" + std::to_string(g_random_int()));
  ClickLinkTo(view, sentinel);
  ASSERT_TRUE(HandOff().WaitFor(sentinel));
}
