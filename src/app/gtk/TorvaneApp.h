#pragma once

#include <gtkmm/application.h>

#include <webkit/webkit.h>

#include <memory>

#include "browser/gtk/EngineSandbox.h"

class CMainFrame;

// The application object of the window mode: runs the start-up, owns the
// main frame and ends the process when the main frame is closed.
class CTorvaneApp : public Gtk::Application {
 public:
  static Glib::RefPtr<CTorvaneApp> create();
  ~CTorvaneApp() override;

  // Start-up from the data steps on: settings, list download (its message
  // shown before any window), list load, then the main frame with its first
  // browser window, shown. False when start-up must end.
  bool InitInstance();

  CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }
  int GetExitStatus() const { return m_exitStatus; }

 protected:
  CTorvaneApp();
  void on_activate() override;

 private:
  // The first page tells whether the engine works at all.
  void WatchFirstPage(WebKitWebView* view);
  static void OnFirstPageLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static void OnFirstPageEngineEnded(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                     gpointer self);

  CEngineSandboxProbe m_sandbox;
  std::unique_ptr<CMainFrame> m_pMainFrame;
  bool m_bQuitAfterFirstPage = false;
  int m_exitStatus = 0;
};

// The window mode of the program: checks that the desktop can be reached,
// then runs the application. Returns the process's exit status.
int RunBrowser(int argc, char** argv);
