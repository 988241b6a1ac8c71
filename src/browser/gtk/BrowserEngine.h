#pragma once

#include <webkit/webkit.h>

#include "browser/gtk/GObjectPtr.h"

// What every browser window of the process shares in the web engine: one
// network session (cookies, cache and logins are common to all windows, as
// users of one browser expect) and one set of engine settings.
class CBrowserEngine {
 public:
  CBrowserEngine();
  CBrowserEngine(const CBrowserEngine&) = delete;
  CBrowserEngine& operator=(const CBrowserEngine&) = delete;

  // A new web view, ours to own. A view made for a page's popup must be
  // related to its opener so that the page keeps its handle on the popup.
  GObjectPtr<WebKitWebView> CreateWebView(WebKitWebView* relatedView) const;

 private:
  GObjectPtr<WebKitNetworkSession> m_session;
  GObjectPtr<WebKitSettings> m_settings;
};
