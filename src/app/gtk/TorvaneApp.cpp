#include "app/gtk/TorvaneApp.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <iostream>

#include "app/Startup.h"
#include "app/gtk/MessageBox.h"
#include "frame/gtk/MainFrame.h"

CTorvaneApp::CTorvaneApp()
    : Gtk::Application("org.torvane.Torvane", Gio::Application::Flags::NON_UNIQUE) {}

CTorvaneApp::~CTorvaneApp() = default;

Glib::RefPtr<CTorvaneApp> CTorvaneApp::create() {
  return Glib::make_refptr_for_instance(new CTorvaneApp());
}

bool CTorvaneApp::InitInstance() {
  // The download's message is shown on its own: no window of ours exists yet.
  RunStartupDataSteps([](const std::string& message) { ShowMessageBox(message); });
  m_pMainFrame = std::make_unique<CMainFrame>();
  if (is_registered()) add_window(*m_pMainFrame);
  m_pMainFrame->OnFileNew();
  m_pMainFrame->present();
  return true;
}

void CTorvaneApp::on_activate() {
  // Activation comes once per process: the program is not single-instance,
  // and a second start is a second process with its own settings.
  if (m_pMainFrame) return;
  if (!InitInstance()) {
    m_exitStatus = EXIT_FAILURE;
    quit();
    return;
  }
  if (std::getenv("TORVANE_EXIT_AFTER_LOAD")) QuitAfterFirstPage();
}

// For measuring start-up from outside: the process ends as soon as its first
// page has loaded.
void CTorvaneApp::QuitAfterFirstPage() {
  m_pMainFrame->signal_page_loaded().connect([this] { quit(); });
}

int RunBrowser(int argc, char** argv) {
  if (!gtk_init_check()) {
    std::cerr << "torvane: 画面に接続できません。デスクトップのセッションの中で起動してください"
                 "（DISPLAY または WAYLAND_DISPLAY が必要です）。\n";
    return EXIT_FAILURE;
  }
  auto app = CTorvaneApp::create();
  const int status = app->run(argc, argv);
  return status != 0 ? status : app->GetExitStatus();
}
