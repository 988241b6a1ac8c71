// Every way a listed page can try to reach an unlisted address, in the real
// engine: the window never shows the unlisted page (the unlisted site is
// never even asked, which the fixture checks for every test), and only web
// and mail addresses go to the desktop, each exactly once.
#include <gtest/gtest.h>

#include "BrowserFixture.h"
#include "HandOffRecorder.h"

namespace {

struct BypassCase {
  const char* name;
  std::string page;    // the listed page's body
  std::string script;  // what the page then does ("" when loading it is enough)
  std::string target;  // the address the page tries, as the page writes it
  bool handedOff;      // web and mail addresses only
};

class BypassTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    listed.AddPage("/inner/", "<html><body><iframe src='" + unlisted.Url("/nested/") +
                                  "'></iframe></body></html>");
    listed.AddRedirect("/hop1/", listed.Url("/hop2/"));
    listed.AddRedirect("/hop2/", unlisted.Url("/hop3/"));
    for (const char* path : {"/inner/", "/hop1/", "/hop2/"}) AllowSite(listed.Url(path));
  }

  // The address as the engine writes it, which is what the filter and the
  // desktop get: the page's own URL parser tells.
  std::string EngineForm(WebKitWebView* view, const std::string& address) {
    return RunScript(view, "new URL(" + Quoted(address) + ", location.href).href");
  }

  static std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
      if (c == '\'' || c == '\\') out += '\\';
      out += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out + "'";
  }

  std::string Link(const std::string& href) {
    return "<a id='go' href=" + Quoted(href) + ">go</a>";
  }
};

TEST_F(BypassTest, NoWayFromAListedPageShowsAnUnlistedOne) {
  const std::string U = unlisted.Url("");
  const std::string L = listed.Url("");
  const std::string click = "document.getElementById('go').click()";
  const std::vector<BypassCase> cases = {
      {"link", Link(U + "/link/"), click, U + "/link/", true},
      {"form post",
       "<form id='f' method='post' action='" + U + "/post/'><input name='q' value='1'></form>",
       "document.getElementById('f').submit()", U + "/post/", true},
      {"script location", "", "location.href = '" + U + "/script/'", U + "/script/", true},
      {"meta refresh", "<meta http-equiv='refresh' content='0;url=" + U + "/meta/'>", "",
       U + "/meta/", true},
      {"redirect, second hop", Link(L + "/hop1/"), click, U + "/hop3/", true},
      {"iframe", "<iframe src='" + U + "/frame/'></iframe>", "", U + "/frame/", true},
      {"nested iframe", "<iframe src='" + L + "/inner/'></iframe>", "", U + "/nested/", true},
      {"target _blank", "<a id='go' target='_blank' href='" + U + "/blank/'>go</a>", click,
       U + "/blank/", true},
      {"window.open", "", "window.open('" + U + "/open/')", U + "/open/", true},
      {"blank popup navigated", "", "window.open('').location.href = '" + U + "/later/'",
       U + "/later/", true},
      // The engine asks before it runs a javascript: address, and that address
      // is not listed: the script never runs.
      {"javascript: link", Link("javascript:location.href='" + U + "/js/'"), click,
       "javascript:", false},
      {"data: link", Link("data:text/html,<p>data</p>"), click, "data:text/html,<p>data</p>",
       false},
      {"blob: address", "",
       "location.href = URL.createObjectURL(new Blob(['<p>blob</p>'], {type: 'text/html'}))",
       "blob:", false},
      {"view-source:", Link("view-source:" + U + "/source/"), click,
       "view-source:" + U + "/source/", false},
      {"file:", Link("file:///etc/hostname"), click, "file:///etc/hostname", false},
      {"path letter case", Link(L + "/LISTED/"), click, L + "/LISTED/", true},
      {"host with a trailing dot",
       Link("http://localhost.:" + L.substr(L.rfind(':') + 1) + "/listed/"), click,
       "http://localhost.:" + L.substr(L.rfind(':') + 1) + "/listed/", true},
      {"user info", Link("http://127.0.0.1@" + U.substr(7) + "/userinfo/"), click,
       "http://127.0.0.1@" + U.substr(7) + "/userinfo/", true},
      {"percent-encoded listed address", Link(L + "/%6Cisted/"), click, L + "/%6Cisted/", true},
  };
  CChildFrame& window = OpenWindowOn(startPage);
  WebKitWebView* view = ViewOf(window);
  for (size_t i = 0; i < cases.size(); ++i) {
    const BypassCase& c = cases[i];
    SCOPED_TRACE(c.name);
    const std::string casePage = listed.Url("/case/" + std::to_string(i) + "/");
    listed.AddPage("/case/" + std::to_string(i) + "/", "<html><body>" + c.page + "</body></html>");
    AllowSite(casePage);
    HandOff().Forget();
    webkit_web_view_load_uri(view, casePage.c_str());
    ASSERT_TRUE(WaitForPage(view, casePage));
    const std::string expected = c.handedOff ? EngineForm(view, c.target) : "";
    if (!c.script.empty()) RunScript(view, "setTimeout(() => { " + c.script + " }, 0); 'started'");
    if (c.handedOff) {
      ASSERT_TRUE(HandOff().WaitFor(expected)) << expected;
    }
    SettleNavigations(view);
    EXPECT_EQ(HandOff().Addresses().size(), c.handedOff ? 2u : 1u)
        << "handed off: " << testing::PrintToString(HandOff().Addresses());
    if (c.handedOff) {
      EXPECT_EQ(HandOff().CountOf(expected), 1);
    }
    EXPECT_EQ(CurrentAddress(view), casePage);
    while (frame->GetBrowserWindowCount() > 1)
      frame->CloseBrowserWindow(*frame->GetBrowserWindow(1));
  }
}

// Addresses that would do harm if a shell ever saw them reach the desktop's
// handler as exactly one argument, exactly as the engine wrote them.
TEST_F(BypassTest, HostileAddressesReachTheHandlerAsOneUnchangedArgument) {
  const std::vector<std::string> hostile = {
      unlisted.Url("/q?a=\"quoted\""),
      unlisted.Url("/q?cmd=$(id)"),
      unlisted.Url("/q?cmd=`id`"),
      unlisted.Url("/q?a=1&b=2;id"),
      unlisted.Url("/q?line\nbreak"),
      unlisted.Url("/q?a='single' b|c>d"),
      "-leading-dash",
      "--help",
      "mailto:someone@example.org?subject=$(id)&body=`id`\"x\"",
      "mailto:--help",
  };
  CChildFrame& window = OpenWindowOn(startPage);
  WebKitWebView* view = ViewOf(window);
  for (const std::string& address : hostile) {
    SCOPED_TRACE(address);
    HandOff().Forget();
    const std::string expected = EngineForm(view, address);
    ClickLinkTo(view, address);
    ASSERT_TRUE(HandOff().WaitFor(expected));
    EXPECT_EQ(HandOff().Starts(), std::vector<std::vector<std::string>>{{expected}});
  }
}

}  // namespace
