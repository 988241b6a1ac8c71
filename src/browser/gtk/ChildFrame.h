#pragma once

#include <gtkmm/box.h>
#include <sigc++/signal.h>

#include <string>

#include "browser/gtk/TorvaneDoc.h"
#include "browser/gtk/TorvaneView.h"

class CBrowserEngine;
class IBrowserHost;

// One browser window: a document and its view, created and destroyed
// together, shown as one tab of the main frame. The frame is a managed
// widget: it dies when its tab is removed, taking its document and view.
class CChildFrame : public Gtk::Box {
 public:
  // A window of its own whose first page OnInitialUpdate chooses.
  CChildFrame(IBrowserHost& host, const CBrowserEngine& engine);
  // A window a page asked for; the engine loads its page into it.
  CChildFrame(IBrowserHost& host, const CBrowserEngine& engine, WebKitWebView* opener,
              const std::string& caption);

  // The first update of a new window: its view opens its first page.
  void OnInitialUpdate();

  // The caption (code page 932) is the address the window opened first; it is
  // set once and never follows the page.
  void SetWindowText(const std::string& caption);
  const std::string& GetWindowText() const { return m_strCaption; }
  sigc::signal<void()>& signal_caption_changed() { return m_captionChanged; }

  CTorvaneDoc& GetDocument() { return m_doc; }
  CTorvaneView& GetView() { return m_view; }
  IBrowserHost& GetHost() { return m_host; }

 private:
  IBrowserHost& m_host;
  CTorvaneDoc m_doc;
  CTorvaneView m_view;
  std::string m_strCaption;
  sigc::signal<void()> m_captionChanged;
};
