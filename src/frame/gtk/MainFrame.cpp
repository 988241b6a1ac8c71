/*
 * Builds the main window: ribbon, browser tabs and status bar stacked top to bottom, with the
 * chrome bound to this window both as its window and as its host. Browser windows are CChildFrame
 * widgets created managed and handed to the tab row; every way of closing one ends in
 * CloseBrowserWindow removing its page.
 */
#include "frame/gtk/MainFrame.h"

#include "app/AppTitle.h"
#include "app/gtk/AboutDlg.h"
#include "app/gtk/AppIcon.h"
#include "app/gtk/MessageBox.h"
#include "browser/gtk/ChildFrame.h"
#include "platform/Cp932.h"

// m_chrome gets this object twice: as the window it decorates and as the IFrameHost its commands
// call.
CMainFrame::CMainFrame() : m_layout(Gtk::Orientation::VERTICAL), m_chrome(*this, *this) {
  set_title(kAppTitle);
  RegisterAppIcon();
  set_icon_name(kAppIconName);
  set_default_size(1024, 768);
  m_layout.append(m_chrome.Ribbon());
  m_layout.append(m_tabs);
  m_layout.append(m_chrome.StatusBar());
  set_child(m_layout);
  m_tabs.signal_close_requested().connect([this](Gtk::Widget& window) {
    // Pages that are not CChildFrame are left open.
    if (auto* frame = dynamic_cast<CChildFrame*>(&window)) CloseBrowserWindow(*frame);
  });
  AddActions();
}

CMainFrame::~CMainFrame() = default;

// The window's own names for the commands, beside the ribbon's; the keyboard
// table lives with the ribbon.
void CMainFrame::AddActions() {
  add_action("file-new", [this] { OnFileNew(); });
  add_action("file-print", [this] { OnFilePrint(); });
  add_action("app-about", [this] { OnAppAbout(); });
}

CChildFrame& CMainFrame::OnFileNew() {
  CChildFrame& window = AddBrowserWindow(Gtk::make_managed<CChildFrame>(*this, m_engine));
  // Runs after AddBrowserWindow has connected the caption signal, so a caption set by the first
  // navigation reaches the tab.
  window.OnInitialUpdate();
  return window;
}

void CMainFrame::OnAppAbout() {
  CAboutDlg about(this);
  about.DoModal();
}

void CMainFrame::OnFilePrint() { m_chrome.Printing().Print(ActiveWebView()); }

void CMainFrame::OnShowWindowList() {
  // Assigning a new dialog destroys one still held from an earlier call.
  m_pWindowList = std::make_unique<CWindowListDialog>(*this, m_tabs, [this](Gtk::Widget& window) {
    if (auto* frame = dynamic_cast<CChildFrame*>(&window)) CloseBrowserWindow(*frame);
  });
  m_pWindowList->present();
}

int CMainFrame::GetBrowserWindowCount() const { return m_tabs.get_n_pages(); }

CChildFrame* CMainFrame::GetBrowserWindow(int index) {
  // Null when the page is not a CChildFrame.
  return dynamic_cast<CChildFrame*>(m_tabs.get_nth_page(index));
}

CChildFrame* CMainFrame::GetActiveBrowserWindow() {
  return GetBrowserWindow(m_tabs.get_current_page());
}

CChildFrame& CMainFrame::OpenRelatedWindow(WebKitWebView* opener, const std::string& caption) {
  return AddBrowserWindow(Gtk::make_managed<CChildFrame>(*this, m_engine, opener, caption));
}

void CMainFrame::CloseBrowserWindow(CChildFrame& window) { m_tabs.remove_page(window); }

void CMainFrame::OnPageLoaded(CChildFrame&) { m_pageLoaded.emit(); }

void CMainFrame::ShowMessage(const std::string& text) { ShowMessageBox(text, this); }

void CMainFrame::CloseActiveWindow() {
  if (CChildFrame* window = GetActiveBrowserWindow()) CloseBrowserWindow(*window);
}

WebKitWebView* CMainFrame::ActiveWebView() {
  CChildFrame* window = GetActiveBrowserWindow();
  return window != nullptr ? window->GetView().GetWebView() : nullptr;
}

CChildFrame& CMainFrame::AddBrowserWindow(CChildFrame* window) {
  // The tab starts with the window's present text, converted from code page 932; later captions
  // arrive through the signal connected below.
  m_tabs.AddBrowserWindow(*window, Cp932ToUtf8(window->GetWindowText()));
  // The caption is set once, at the window's first navigation.
  window->signal_caption_changed().connect(
      [this, window] { m_tabs.SetCaption(*window, Cp932ToUtf8(window->GetWindowText())); });
  return *window;
}
