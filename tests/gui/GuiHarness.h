#pragma once

#include <gtest/gtest.h>
#include <webkit/webkit.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class HandOffRecorder;

// Runs the main loop until condition holds; false when timeout passed first.
// Waits are generous: the tests run two at a time on a small, busy machine.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(60));

// Base of the GUI tests. Before the toolkit starts, the process gets private
// XDG folders with the hand-off recorder as its desktop's handler for web
// and mail addresses; each test starts with an empty data area.
class GuiTest : public ::testing::Test {
 public:
  static void SetUpTestSuite();
  static const HandOffRecorder& HandOff();
  // A fresh empty folder for one test.
  static std::filesystem::path NewFolder();

 protected:
  void SetUp() override;

  // The data area's start page and list, as the list server would set them.
  static void SetStartPage(const std::string& address);
  static void AllowSite(const std::string& address);
};

// Runs script in the page's main frame and gives back its value as text.
std::string RunScript(WebKitWebView* view, const std::string& script);
// Waits until the view shows address, loaded to its end.
bool WaitForPage(WebKitWebView* view, const std::string& address);
std::string CurrentAddress(WebKitWebView* view);

namespace Gtk {
class Window;
class Widget;
}  // namespace Gtk

// What a user sees of a box or dialog on the screen.
struct SeenWindow {
  std::string title;
  std::vector<std::string> texts;    // the labels, in widget order
  std::vector<std::string> buttons;  // the button labels
  std::vector<std::string> icons;    // the names of the icons shown
  bool modal = false;
  int otherWindows = 0;  // other windows on the screen at that moment
};

// Answers the first window named widgetName that appears while the main loop
// runs (also inside a modal loop): notes what it shows, then presses its
// button labelled button. Must outlive the code that shows the window.
class WindowAnswerer {
 public:
  WindowAnswerer(std::string widgetName, std::string button);
  // Answers the window with answer instead of a button press.
  WindowAnswerer(std::string widgetName, std::function<void(Gtk::Window&)> answer);
  ~WindowAnswerer();
  bool Answered() const { return m_bAnswered; }
  const SeenWindow& Seen() const { return m_seen; }

 private:
  bool Poll();

  std::string m_widgetName;
  std::string m_button;
  std::function<void(Gtk::Window&)> m_answer;
  bool m_bAnswered = false;
  SeenWindow m_seen;
  unsigned m_source = 0;
};
