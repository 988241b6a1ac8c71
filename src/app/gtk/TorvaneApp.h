#pragma once

#include <gtkmm/application.h>

#include <memory>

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
  void QuitAfterFirstPage();

  std::unique_ptr<CMainFrame> m_pMainFrame;
  int m_exitStatus = 0;
};

// The window mode of the program: checks that the desktop can be reached,
// then runs the application. Returns the process's exit status.
int RunBrowser(int argc, char** argv);
