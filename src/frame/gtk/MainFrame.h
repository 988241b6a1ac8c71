#pragma once

#include <gtkmm/applicationwindow.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/notebook.h>
#include <sigc++/signal.h>

#include "browser/gtk/BrowserEngine.h"
#include "browser/gtk/BrowserHost.h"

class CChildFrame;

// The main window: titled with the application title whatever its pages are
// called, holding the browser windows as the tabs of a notebook. Its layout
// is a vertical box so that bars can sit above and below the tabs.
class CMainFrame : public Gtk::ApplicationWindow, public IBrowserHost {
 public:
  CMainFrame();
  ~CMainFrame() override;

  // ID_FILE_NEW: a new browser window on the pending URL or the start page.
  CChildFrame& OnFileNew();
  // ID_APP_ABOUT: the About box, modal.
  void OnAppAbout();
  // ID_FILE_PRINT: the active page through the engine's print dialog.
  void OnFilePrint();

  int GetBrowserWindowCount() const;
  CChildFrame* GetBrowserWindow(int index);
  CChildFrame* GetActiveBrowserWindow();

  // Emitted each time a page of any browser window has finished loading.
  sigc::signal<void()>& signal_page_loaded() { return m_pageLoaded; }

  CChildFrame& OpenRelatedWindow(WebKitWebView* opener, const std::string& caption) override;
  void CloseBrowserWindow(CChildFrame& window) override;
  void OnPageLoaded(CChildFrame& window) override;

 protected:
  Gtk::Box m_layout;
  Gtk::Notebook m_tabs;

 private:
  CChildFrame& AddBrowserWindow(CChildFrame* window);
  void AddActions();

  CBrowserEngine m_engine;
  Gtk::Button m_aboutButton;
  sigc::signal<void()> m_pageLoaded;
};
