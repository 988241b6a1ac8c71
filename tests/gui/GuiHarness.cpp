/*
 * Prepares the process once, before the toolkit starts. It creates a private temporary folder with
 * XDG data, config and cache folders inside it, turns accessibility off, writes the hand-off
 * recorder there, and removes the folder at exit. WaitUntil drives the default GLib main context,
 * and every other wait here builds on it. That includes RunScript, which evaluates script
 * asynchronously and waits for its callback. WindowAnswerer polls the toplevel windows every 50 ms
 * from a timeout source; on the first visible one with its name, it records a SeenWindow and then
 * answers it.
 */
#include "GuiHarness.h"

#include <gtk/gtk.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/init.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>
#include <stdlib.h>

#include <cstdlib>
#include <memory>

#include "HandOffRecorder.h"
#include "data/DataArea.h"

namespace fs = std::filesystem;

namespace {

// These are function-local statics, built on first use and shared by every test in the process.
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
  // mkdtemp fills in the XXXXXX in place, so pattern then holds the path of the created folder.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  ProcessFolder() = pattern;
  std::atexit(RemoveProcessFolder);
  const fs::path dataHome = ProcessFolder() / "data";
  const fs::path configHome = ProcessFolder() / "config";
  // These are set before gtk_init_check below, so the toolkit and GIO find the private folders and
  // the recorder's handler.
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
    // The tick is destroyed whether or not it fired, so ticks never pile up across iterations.
    g_source_destroy(tick);
    g_source_unref(tick);
  }
  return true;
}

void GuiTest::SetUpTestSuite() {
  // Every suite calls this; a folder that is already set means the process was prepared before.
  if (!ProcessFolder().empty()) return;
  PrepareProcess();
}

const HandOffRecorder& GuiTest::HandOff() { return *Recorder(); }

fs::path GuiTest::NewFolder() {
  static int count = 0;
  // Successive calls give test-1, test-2 and so on inside the process folder.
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
          // A failed script yields a marker text instead of a value, so a caller comparing the
          // result just sees a mismatch.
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

namespace {

void Walk(Gtk::Widget& widget, const std::function<void(Gtk::Widget&)>& visit) {
  visit(widget);
  for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
    Walk(*child, visit);
}

SeenWindow See(Gtk::Window& window) {
  SeenWindow seen;
  seen.title = window.get_title();
  seen.modal = window.get_modal();
  Walk(window, [&](Gtk::Widget& widget) {
    if (auto* button = dynamic_cast<Gtk::Button*>(&widget)) {
      seen.buttons.push_back(button->get_label());
    } else if (auto* label = dynamic_cast<Gtk::Label*>(&widget)) {
      // Labels inside buttons are skipped, because the button's own label is already recorded.
      if (!dynamic_cast<Gtk::Button*>(label->get_parent())) seen.texts.push_back(label->get_text());
    } else if (auto* image = dynamic_cast<Gtk::Image*>(&widget)) {
      seen.icons.push_back(image->get_icon_name());
    }
  });
  return seen;
}

}  // namespace

WindowAnswerer::WindowAnswerer(std::string widgetName, std::string button)
    : m_widgetName(std::move(widgetName)), m_button(std::move(button)) {
  m_source = g_timeout_add(
      50,
      [](gpointer self) {
        // Poll returns true while no matching window has appeared, which keeps the source running.
        return static_cast<WindowAnswerer*>(self)->Poll() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
      },
      this);
}

WindowAnswerer::WindowAnswerer(std::string widgetName, std::function<void(Gtk::Window&)> answer)
    : WindowAnswerer(std::move(widgetName), std::string()) {
  m_answer = std::move(answer);
}

WindowAnswerer::~WindowAnswerer() {
  // Once the window is answered, Poll has returned false and the source removed itself, so the
  // source is removed here only while still pending.
  if (!m_bAnswered) g_source_remove(m_source);
}

bool WindowAnswerer::Poll() {
  const auto windows = Gtk::Window::list_toplevels();
  for (Gtk::Window* window : windows) {
    if (window->get_name().raw() != m_widgetName || !window->get_visible()) continue;
    m_seen = See(*window);
    m_seen.otherWindows = 0;
    for (Gtk::Window* other : windows)
      m_seen.otherWindows += (other != window && other->get_visible()) ? 1 : 0;
    // This is set before the answer runs, so Answered is already true inside it.
    m_bAnswered = true;
    if (m_answer) {
      m_answer(*window);
      return false;
    }
    Walk(*window, [&](Gtk::Widget& widget) {
      auto* button = dynamic_cast<Gtk::Button*>(&widget);
      // Every button whose label matches exactly is activated, not just the first one.
      if (button && button->get_label().raw() == m_button) button->activate();
    });
    return false;
  }
  return true;
}
