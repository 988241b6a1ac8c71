/*
 * Ties one engine web view to its browser frame. The constructor creates the view and connects
 * five engine signals with this object as their data, and the destructor disconnects them all by
 * that data. Policy decisions and new-window requests both pass through OnBeforeNavigate2, so one
 * judgement either cancels a load or refuses a popup. Close requests and finished loads go to the
 * frame's host, and abnormal web process ends are logged.
 */
#include "browser/gtk/TorvaneView.h"

#include "browser/NavigationFilter.h"
#include "browser/gtk/AddressJudge.h"
#include "browser/gtk/BrowserEngine.h"
#include "browser/gtk/BrowserHost.h"
#include "browser/gtk/ChildFrame.h"
#include "platform/Cp932.h"

namespace {

// Returns an empty string when the engine gives no URI, so the caller never builds a string from a
// null pointer.
std::string RequestAddress(WebKitNavigationAction* action) {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  return uri ? uri : "";
}

}  // namespace

CTorvaneView::CTorvaneView(CChildFrame& frame, const CBrowserEngine& engine, WebKitWebView* opener)
    : m_frame(frame), m_webView(engine.CreateWebView(opener)) {
  // Expanding both ways lets the view fill whatever space its container gives it.
  gtk_widget_set_hexpand(GetWidget(), TRUE);
  gtk_widget_set_vexpand(GetWidget(), TRUE);
  // Every handler gets this as its user data. The destructor removes them by that same pointer, so
  // each connection must pass this.
  g_signal_connect(m_webView.get(), "decide-policy", G_CALLBACK(&CTorvaneView::OnDecidePolicy),
                   this);
  g_signal_connect(m_webView.get(), "create", G_CALLBACK(&CTorvaneView::OnCreate), this);
  g_signal_connect(m_webView.get(), "close", G_CALLBACK(&CTorvaneView::OnClose), this);
  g_signal_connect(m_webView.get(), "load-changed", G_CALLBACK(&CTorvaneView::OnLoadChanged), this);
  g_signal_connect(m_webView.get(), "web-process-terminated",
                   G_CALLBACK(&CTorvaneView::OnWebProcessTerminated), this);
}

CTorvaneView::~CTorvaneView() {
  // The engine may keep the web view a little longer than we do; it must not
  // call back into a view that is gone.
  g_signal_handlers_disconnect_by_data(m_webView.get(), this);
}

void CTorvaneView::OnInitialUpdate() {
  // The address is read once, so the caption and the load use the same text. Only the load sees it
  // passed through Cp932ToUtf8.
  const std::string address = InitialNavigationAddress();
  m_frame.SetWindowText(address);
  webkit_web_view_load_uri(m_webView.get(), Cp932ToUtf8(address).c_str());
}

bool CTorvaneView::OnBeforeNavigate2(const std::string& engineAddress) {
  return RefuseAndHandOff(engineAddress);
}

void CTorvaneView::OnFilePrint() {
  // GObjectPtr releases the operation's reference when the method returns. The dialog gets a
  // parent only when the widget's root is a GtkWindow.
  GObjectPtr<WebKitPrintOperation> operation(webkit_print_operation_new(m_webView.get()));
  GtkRoot* root = gtk_widget_get_root(GetWidget());
  webkit_print_operation_run_dialog(operation.get(),
                                    GTK_IS_WINDOW(root) ? GTK_WINDOW(root) : nullptr);
}

void CTorvaneView::OnEditCut() {
  webkit_web_view_execute_editing_command(m_webView.get(), WEBKIT_EDITING_COMMAND_CUT);
}

void CTorvaneView::OnEditCopy() {
  webkit_web_view_execute_editing_command(m_webView.get(), WEBKIT_EDITING_COMMAND_COPY);
}

void CTorvaneView::OnEditPaste() {
  webkit_web_view_execute_editing_command(m_webView.get(), WEBKIT_EDITING_COMMAND_PASTE);
}

gboolean CTorvaneView::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                      WebKitPolicyDecisionType type, gpointer self) {
  // A new window is judged when the engine asks for it (OnCreate), which it
  // does for links with a target and for window.open alike; judging here too
  // would hand a refused address off twice.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(navigation);
  // True means refuse, so the decision is ignored; otherwise it is used. Returning TRUE tells the
  // engine this handler has decided, so the default policy does not run.
  if (static_cast<CTorvaneView*>(self)->OnBeforeNavigate2(RequestAddress(action))) {
    webkit_policy_decision_ignore(decision);
  } else {
    webkit_policy_decision_use(decision);
  }
  return TRUE;
}

GtkWidget* CTorvaneView::OnCreate(WebKitWebView* webView, WebKitNavigationAction* action,
                                  gpointer self) {
  auto* view = static_cast<CTorvaneView*>(self);
  std::string address = RequestAddress(action);
  // window.open() with no address opens an empty page; what the script then
  // loads into it is judged in the new window.
  if (address.empty()) address = "about:blank";
  // Returning null refuses the new window, and the engine opens none.
  if (view->OnBeforeNavigate2(address)) return nullptr;
  // The host gets the address through Utf8ToCp932. The returned widget is the new window's web
  // view, which the engine takes as the window it asked for.
  CChildFrame& popup = view->m_frame.GetHost().OpenRelatedWindow(webView, Utf8ToCp932(address));
  return popup.GetView().GetWidget();
}

void CTorvaneView::OnClose(WebKitWebView*, gpointer self) {
  CChildFrame& frame = static_cast<CTorvaneView*>(self)->m_frame;
  // A close request from the page closes this view's whole browser window through the host.
  frame.GetHost().CloseBrowserWindow(frame);
}

void CTorvaneView::OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  // Only the finished event reaches the host; started, redirected and committed events are
  // dropped.
  if (event != WEBKIT_LOAD_FINISHED) return;
  CChildFrame& frame = static_cast<CTorvaneView*>(self)->m_frame;
  frame.GetHost().OnPageLoaded(frame);
}

void CTorvaneView::OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                          gpointer) {
  // A termination asked for through the API is expected and stays silent. Any other reason is
  // written to stderr, and the view is left as it is.
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  g_printerr("torvane: ページを表示するプロセスが異常終了しました。\n");
}
