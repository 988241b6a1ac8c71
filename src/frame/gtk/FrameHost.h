#pragma once

#include <webkit/webkit.h>

#include <string>

// What the ribbon, the status bar and the commands need from the main window
// that holds them and its browser windows.
class IFrameHost {
 public:
  // A new browser window; its view decides its first address (57600, 222).
  virtual void OpenNewWindow() = 0;
  // A modal information box over the main window (text in code page 932);
  // returns once the user has closed it.
  virtual void ShowMessage(const std::string& text) = 0;
  virtual void CloseActiveWindow() = 0;  // 57602
  virtual void ExitApplication() = 0;    // 57665
  virtual void ShowAbout() = 0;          // 57664
  virtual void ShowWindowList() = 0;     // 131
  // F6 and Shift+F6: the next (+1) or previous (-1) browser window.
  virtual void ActivateNeighbourWindow(int step) = 0;
  // The page of the active browser window, or null when none is open.
  virtual WebKitWebView* ActiveWebView() = 0;

 protected:
  ~IFrameHost() = default;
};
