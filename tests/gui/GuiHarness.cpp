#include "GuiHarness.h"

#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <stdlib.h>

#include <cstdlib>
#include <memory>

#include "HandOffRecorder.h"
#include "data/DataArea.h"

namespace fs = std::filesystem;

namespace {

fs::path& ProcessFolder() {
  static fs::path folder;
  return folder;
}

std::unique_ptr<HandOffRecorder>& Recorder() {
  static std::unique_ptr<HandOffRecorder> recorder;
  return recorder;
}

void RemoveProcessFolder() {
  std::error_code ignored;
  fs::remove_all(ProcessFolder(), ignored);
}

void PrepareProcess() {
  std::string pattern = (fs::temp_directory_path() / "torvane-gui-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  ProcessFolder() = pattern;
  std::atexit(RemoveProcessFolder);
  const fs::path dataHome = ProcessFolder() / "data";
  const fs::path configHome = ProcessFolder() / "config";
  setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
  setenv("XDG_CACHE_HOME", (ProcessFolder() / "cache").c_str(), 1);
  setenv("GTK_A11Y", "none", 1);
  setenv("NO_AT_BRIDGE", "1", 1);
  Recorder() =
      std::make_unique<HandOffRecorder>(dataHome, configHome, ProcessFolder() / "hand-offs");
  ASSERT_TRUE(gtk_init_check()) << "GUI tests need a display (run them under xvfb-run)";
  Gtk::init_gtkmm_internals();
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  GMainContext* context = g_main_context_default();
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Blocks until something happens, but never long, so the deadline holds.
    GSource* tick = g_timeout_source_new(50);
    g_source_set_callback(
        tick, [](gpointer) { return G_SOURCE_REMOVE; }, nullptr, nullptr);
    g_source_attach(tick, context);
    g_main_context_iteration(context, TRUE);
    g_source_destroy(tick);
    g_source_unref(tick);
  }
  return true;
}

void GuiTest::SetUpTestSuite() {
  if (!ProcessFolder().empty()) return;
  PrepareProcess();
}

const HandOffRecorder& GuiTest::HandOff() { return *Recorder(); }

fs::path GuiTest::NewFolder() {
  static int count = 0;
  fs::path folder = ProcessFolder() / ("test-" + std::to_string(++count));
  fs::create_directories(folder);
  return folder;
}

void GuiTest::SetUp() {
  ClearDataArea();
  SetPendingUrl("None");
  HandOff().Forget();
}

void GuiTest::SetStartPage(const std::string& address) { AppendPair("startpage", address); }

void GuiTest::AllowSite(const std::string& address) {
  AddSiteName(address);
  AddSiteUrl(address);
}

std::string RunScript(WebKitWebView* view, const std::string& script) {
  struct Outcome {
    bool done = false;
    std::string value;
  } outcome;
  webkit_web_view_evaluate_javascript(
      view, script.c_str(), -1, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* out = static_cast<Outcome*>(data);
        GError* error = nullptr;
        JSCValue* value =
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (value) {
          char* text = jsc_value_to_string(value);
          out->value = text ? text : "";
          g_free(text);
          g_object_unref(value);
        } else {
          out->value = std::string("<script failed: ") + (error ? error->message : "?") + ">";
          if (error) g_error_free(error);
        }
        out->done = true;
      },
      &outcome);
  EXPECT_TRUE(WaitUntil([&] { return outcome.done; })) << "script never finished: " << script;
  return outcome.value;
}

std::string CurrentAddress(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  return uri ? uri : "";
}

bool WaitForPage(WebKitWebView* view, const std::string& address) {
  return WaitUntil(
      [&] { return CurrentAddress(view) == address && !webkit_web_view_is_loading(view); });
}
