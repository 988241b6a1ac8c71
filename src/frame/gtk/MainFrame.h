#pragma once

#include <gtkmm/applicationwindow.h>
#include <gtkmm/box.h>
#include <sigc++/signal.h>

#include <memory>

#include "browser/gtk/BrowserEngine.h"
#include "browser/gtk/BrowserHost.h"
#include "frame/gtk/BrowserTabs.h"
#include "frame/gtk/FrameChrome.h"
#include "frame/gtk/FrameHost.h"
#include "frame/gtk/WindowListDialog.h"

class CChildFrame;

// The main window: titled with the application title whatever its pages are
// called; the ribbon at the top, the browser windows as tabs below it and
// the status bar along the bottom edge.
class CMainFrame : public Gtk::ApplicationWindow, public IBrowserHost, public IFrameHost {
 public:
  CMainFrame();
  ~CMainFrame() override;

  // ID_FILE_NEW: a new browser window on the pending URL or the start page.
  CChildFrame& OnFileNew();
  // ID_APP_ABOUT: the About box, modal.
  void OnAppAbout();
  // ID_FILE_PRINT: the active page through the engine's print dialog.
  void OnFilePrint();
  // Command 131: the window list, modal.
  void OnShowWindowList();

  int GetBrowserWindowCount() const;
  CChildFrame* GetBrowserWindow(int index);
  CChildFrame* GetActiveBrowserWindow();
  CBrowserTabs& GetTabs() { return m_tabs; }
  CFrameChrome& GetChrome() { return m_chrome; }
  CWindowListDialog* GetWindowList() { return m_pWindowList.get(); }

  // Emitted each time a page of any browser window has finished loading.
  sigc::signal<void()>& signal_page_loaded() { return m_pageLoaded; }

  // IBrowserHost
  CChildFrame& OpenRelatedWindow(WebKitWebView* opener, const std::string& caption) override;
  void CloseBrowserWindow(CChildFrame& window) override;
  void OnPageLoaded(CChildFrame& window) override;

  // IFrameHost
  void OpenNewWindow() override { OnFileNew(); }
  void ShowMessage(const std::string& text) override;
  void CloseActiveWindow() override;
  void ExitApplication() override { close(); }
  void ShowAbout() override { OnAppAbout(); }
  void ShowWindowList() override { OnShowWindowList(); }
  void ActivateNeighbourWindow(int step) override { m_tabs.ActivateNeighbour(step); }
  WebKitWebView* ActiveWebView() override;

 private:
  CChildFrame& AddBrowserWindow(CChildFrame* window);
  void AddActions();

  Gtk::Box m_layout;
  CBrowserTabs m_tabs;
  CBrowserEngine m_engine;
  CFrameChrome m_chrome;
  std::unique_ptr<CWindowListDialog> m_pWindowList;
  sigc::signal<void()> m_pageLoaded;
};
