#pragma once

#include <webkit/webkit.h>

#include <string>

class CChildFrame;

// What a browser window needs from the window that holds it: room for the
// new windows its page asks for, and a way to go when its page closes it.
class IBrowserHost {
 public:
  // A new browser window whose view is related to opener, captioned with
  // caption (code page 932). The engine itself loads the page into it.
  virtual CChildFrame& OpenRelatedWindow(WebKitWebView* opener, const std::string& caption) = 0;
  virtual void CloseBrowserWindow(CChildFrame& window) = 0;
  // A page of window has finished loading (or failed to).
  virtual void OnPageLoaded(CChildFrame& window) = 0;

 protected:
  ~IBrowserHost() = default;
};
