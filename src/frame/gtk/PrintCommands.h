#pragma once

#include <gtkmm/pagesetup.h>
#include <gtkmm/printsettings.h>
#include <gtkmm/window.h>
#include <webkit/webkit.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

// Printing of the active page through the engine. The settings chosen in the
// print dialog and in the page setup dialog are kept and used by the next
// print of any kind, for the rest of the run.
class CPrintCommands {
 public:
  explicit CPrintCommands(Gtk::Window& parent);
  ~CPrintCommands();
  CPrintCommands(const CPrintCommands&) = delete;
  CPrintCommands& operator=(const CPrintCommands&) = delete;

  // The engine's print dialog for the page.
  void Print(WebKitWebView* view);
  // Prints with the current settings, without a dialog; with no printer
  // chosen yet the engine sends the page to the default printer.
  void QuickPrint(WebKitWebView* view);
  // The page as a PDF in a temporary file, opened with the desktop's viewer.
  void Preview(WebKitWebView* view);
  // The page setup dialog; what it returns is used by the next print.
  void PageSetup();
  // Whether the desktop has a viewer for PDF documents to show a preview.
  static bool CanPreview();

  Glib::RefPtr<Gtk::PrintSettings> Settings() { return m_settings; }
  Glib::RefPtr<Gtk::PageSetup> PageSetupInUse() { return m_pageSetup; }
  // Emitted when a print without a dialog (quick print, preview) has ended,
  // with whether the page was printed.
  sigc::signal<void(bool)>& signal_print_done() { return m_printDone; }

 private:
  struct Job;
  WebKitPrintOperation* NewOperation(WebKitWebView* view);
  void Start(WebKitPrintOperation* operation, std::string previewUri);
  void Finish(Job* job);
  static void OnFailed(WebKitPrintOperation*, GError* error, gpointer data);
  static void OnFinished(WebKitPrintOperation*, gpointer data);

  Gtk::Window& m_parent;
  Glib::RefPtr<Gtk::PrintSettings> m_settings;
  Glib::RefPtr<Gtk::PageSetup> m_pageSetup;
  std::list<std::unique_ptr<Job>> m_jobs;
  std::vector<std::string> m_previewFiles;
  sigc::signal<void(bool)> m_printDone;
};
