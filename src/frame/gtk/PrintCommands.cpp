#include "frame/gtk/PrintCommands.h"

#include <gio/gio.h>
#include <glibmm/convert.h>
#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

// One print on its way: the engine reports its end through signals, after
// the command that started it has returned.
// It owns its reference on the operation and its signal connections.
struct CPrintCommands::Job {
  Job(CPrintCommands* owner, WebKitPrintOperation* operation, std::string previewUri)
      : owner(owner), operation(operation), previewUri(std::move(previewUri)) {}
  ~Job() {
    release.disconnect();
    g_signal_handlers_disconnect_by_data(operation, this);
    g_object_unref(operation);
  }
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  CPrintCommands* owner;
  WebKitPrintOperation* operation;
  std::string previewUri;  // where a preview is written, else empty
  bool failed = false;
  sigc::connection release;
};

CPrintCommands::CPrintCommands(Gtk::Window& parent)
    : m_parent(parent),
      m_settings(Gtk::PrintSettings::create()),
      m_pageSetup(Gtk::PageSetup::create()) {}

CPrintCommands::~CPrintCommands() {
  m_jobs.clear();
  for (const std::string& path : m_previewFiles) std::remove(path.c_str());
}

WebKitPrintOperation* CPrintCommands::NewOperation(WebKitWebView* view) {
  WebKitPrintOperation* operation = webkit_print_operation_new(view);
  webkit_print_operation_set_print_settings(operation, m_settings->gobj());
  webkit_print_operation_set_page_setup(operation, m_pageSetup->gobj());
  return operation;
}

void CPrintCommands::Print(WebKitWebView* view) {
  if (view == nullptr) return;
  WebKitPrintOperation* operation = NewOperation(view);
  const auto response = webkit_print_operation_run_dialog(operation, m_parent.gobj());
  if (response == WEBKIT_PRINT_OPERATION_RESPONSE_PRINT) {
    // What the user chose in the dialog is what the next print uses.
    m_settings = Glib::wrap(
        gtk_print_settings_copy(webkit_print_operation_get_print_settings(operation)), false);
    m_pageSetup =
        Glib::wrap(gtk_page_setup_copy(webkit_print_operation_get_page_setup(operation)), false);
    Start(operation, {});
  } else {
    g_object_unref(operation);
  }
}

void CPrintCommands::QuickPrint(WebKitWebView* view) {
  if (view == nullptr) return;
  WebKitPrintOperation* operation = NewOperation(view);
  Start(operation, {});
  webkit_print_operation_print(operation);
}

void CPrintCommands::Preview(WebKitWebView* view) {
  if (view == nullptr) return;
  gchar* created = nullptr;
  const int fd = g_file_open_tmp("torvane-preview-XXXXXX.pdf", &created, nullptr);
  if (fd < 0) {
    m_printDone.emit(false);
    return;
  }
  close(fd);
  const std::string path = created;
  g_free(created);
  m_previewFiles.push_back(path);
  const std::string uri = Glib::filename_to_uri(path);

  // The preview goes through GTK's own print-to-file printer, with the page
  // setup and options in force, so that it shows what a print would give.
  auto settings = Glib::wrap(gtk_print_settings_copy(m_settings->gobj()), false);
  settings->set_printer("Print to File");
  settings->set(GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  settings->set(GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  WebKitPrintOperation* operation = webkit_print_operation_new(view);
  webkit_print_operation_set_print_settings(operation, settings->gobj());
  webkit_print_operation_set_page_setup(operation, m_pageSetup->gobj());
  Start(operation, uri);
  webkit_print_operation_print(operation);
}

void CPrintCommands::PageSetup() {
  gtk_print_run_page_setup_dialog_async(
      m_parent.gobj(), m_pageSetup->gobj(), m_settings->gobj(),
      [](GtkPageSetup* chosen, gpointer data) {
        auto* self = static_cast<CPrintCommands*>(data);
        if (chosen != nullptr) self->m_pageSetup = Glib::wrap(chosen, true);
      },
      this);
}

bool CPrintCommands::CanPreview() {
  GAppInfo* viewer = g_app_info_get_default_for_type("application/pdf", FALSE);
  if (viewer == nullptr) return false;
  g_object_unref(viewer);
  return true;
}

void CPrintCommands::Start(WebKitPrintOperation* operation, std::string previewUri) {
  auto job = std::make_unique<Job>(this, operation, std::move(previewUri));
  g_signal_connect(operation, "failed", G_CALLBACK(&CPrintCommands::OnFailed), job.get());
  g_signal_connect(operation, "finished", G_CALLBACK(&CPrintCommands::OnFinished), job.get());
  m_jobs.push_back(std::move(job));
}

void CPrintCommands::OnFailed(WebKitPrintOperation*, GError*, gpointer data) {
  static_cast<Job*>(data)->failed = true;
}

void CPrintCommands::OnFinished(WebKitPrintOperation*, gpointer data) {
  auto* job = static_cast<Job*>(data);
  job->owner->Finish(job);
}

void CPrintCommands::Finish(Job* job) {
  const bool printed = !job->failed;
  if (printed && !job->previewUri.empty()) {
    g_app_info_launch_default_for_uri(job->previewUri.c_str(), nullptr, nullptr);
  }
  // The operation is still emitting; let go of it once the emission is over.
  g_signal_handlers_disconnect_by_data(job->operation, job);
  job->release = Glib::signal_idle().connect([this, job] {
    job->release = sigc::connection();  // this very call ends the idle source
    m_jobs.remove_if([job](const std::unique_ptr<Job>& held) { return held.get() == job; });
    return false;
  });
  m_printDone.emit(printed);
}
