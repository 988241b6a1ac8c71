#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <string>

#include "browser/gtk/GObjectPtr.h"

class CBrowserEngine;
class CChildFrame;

// The view of a browser window: the engine's web view, with the system's
// two pieces of behaviour added. A new window opens its first page
// (OnInitialUpdate), and every navigation the engine reports — the page,
// each frame, form posts, reloads, history moves, each redirect hop and each
// new window a page asks for — passes the navigation filter first
// (OnBeforeNavigate2).
class CTorvaneView {
 public:
  CTorvaneView(CChildFrame& frame, const CBrowserEngine& engine, WebKitWebView* opener);
  CTorvaneView(const CTorvaneView&) = delete;
  CTorvaneView& operator=(const CTorvaneView&) = delete;
  ~CTorvaneView();

  // Opens the pending URL, or the start page when none is pending, and
  // captions the window with that address.
  void OnInitialUpdate();

  // Judges one address as the engine reports it (UTF-8). Returns true when
  // the navigation must be cancelled; a refused web or mail address has then
  // been handed to the desktop.
  bool OnBeforeNavigate2(const std::string& engineAddress);

  void OnFilePrint();
  void OnEditCut();
  void OnEditCopy();
  void OnEditPaste();

  WebKitWebView* GetWebView() const { return m_webView.get(); }
  GtkWidget* GetWidget() const { return GTK_WIDGET(m_webView.get()); }

 private:
  static gboolean OnDecidePolicy(WebKitWebView* webView, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static GtkWidget* OnCreate(WebKitWebView* webView, WebKitNavigationAction* action, gpointer self);
  static void OnClose(WebKitWebView* webView, gpointer self);
  static void OnLoadChanged(WebKitWebView* webView, WebKitLoadEvent event, gpointer self);
  static void OnWebProcessTerminated(WebKitWebView* webView,
                                     WebKitWebProcessTerminationReason reason, gpointer self);

  CChildFrame& m_frame;
  GObjectPtr<WebKitWebView> m_webView;
};
