#include "app/gtk/TorvaneApp.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <iostream>

#include "app/Startup.h"
#include "app/gtk/MessageBox.h"
#include "browser/gtk/ChildFrame.h"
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
  m_sandbox.Apply();
  m_pMainFrame = std::make_unique<CMainFrame>();
  if (is_registered()) add_window(*m_pMainFrame);
  WatchFirstPage(m_pMainFrame->OnFileNew().GetView().GetWebView());
  m_pMainFrame->present();
  return true;
}

void CTorvaneApp::on_activate() {
  // Activation comes once per process: the program is not single-instance,
  // and a second start is a second process with its own settings.
  if (m_pMainFrame) return;
  // For measuring start-up from outside: the process ends as soon as its
  // first page has loaded.
  m_bQuitAfterFirstPage = std::getenv("TORVANE_EXIT_AFTER_LOAD") != nullptr;
  if (!InitInstance()) {
    m_exitStatus = EXIT_FAILURE;
    quit();
  }
}

void CTorvaneApp::WatchFirstPage(WebKitWebView* view) {
  g_signal_connect(view, "load-changed", G_CALLBACK(&CTorvaneApp::OnFirstPageLoadChanged), this);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(&CTorvaneApp::OnFirstPageEngineEnded),
                   this);
}

void CTorvaneApp::OnFirstPageLoadChanged(WebKitWebView* view, WebKitLoadEvent event,
                                         gpointer self) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  auto* app = static_cast<CTorvaneApp*>(self);
  g_signal_handlers_disconnect_by_data(view, app);
  if (app->m_bQuitAfterFirstPage) app->quit();
}

// The engine's page process died before it showed anything: it cannot work
// here, and a window that stays empty would only hide that.
void CTorvaneApp::OnFirstPageEngineEnded(WebKitWebView* view,
                                         WebKitWebProcessTerminationReason reason, gpointer self) {
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  auto* app = static_cast<CTorvaneApp*>(self);
  g_signal_handlers_disconnect_by_data(view, app);
  std::cerr << "torvane: ブラウザーエンジンを起動できませんでした。WebKitGTK "
               "のインストールを確認してください。\n";
  app->m_exitStatus = EXIT_FAILURE;
  app->quit();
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
