#include "frame/gtk/MainFrame.h"

#include <gtkmm/label.h>

#include <gtkmm/shortcutcontroller.h>
#include <algorithm>

#include "app/AppTitle.h"
#include "app/gtk/AboutDlg.h"
#include "app/gtk/AppIcon.h"
#include "browser/gtk/ChildFrame.h"
#include "platform/Cp932.h"

namespace {

Gtk::Label* NewTabLabel(CChildFrame& window) {
  auto* label = Gtk::make_managed<Gtk::Label>();
  label->set_ellipsize(Pango::EllipsizeMode::MIDDLE);
  label->set_max_width_chars(32);
  auto update = [label, &window] {
    const std::string caption = Cp932ToUtf8(window.GetWindowText());
    label->set_text(caption);
    // Ellipsised labels ask for almost no room; keep enough of the address to read.
    label->set_width_chars(
        static_cast<int>(std::min<std::size_t>(g_utf8_strlen(caption.c_str(), -1), 24)));
    label->set_tooltip_text(caption);
  };
  update();
  window.signal_caption_changed().connect(update);
  return label;
}

}  // namespace

CMainFrame::CMainFrame() : m_layout(Gtk::Orientation::VERTICAL) {
  set_title(kAppTitle);
  RegisterAppIcon();
  set_icon_name(kAppIconName);
  set_default_size(1024, 768);
  m_tabs.set_scrollable(true);
  m_tabs.set_show_border(false);
  m_tabs.set_vexpand(true);
  m_aboutButton.set_icon_name("help-about-symbolic");
  m_aboutButton.set_tooltip_text("バージョン情報");
  m_aboutButton.set_has_frame(false);
  m_aboutButton.signal_clicked().connect([this] { OnAppAbout(); });
  m_tabs.set_action_widget(&m_aboutButton, Gtk::PackType::END);
  m_layout.append(m_tabs);
  set_child(m_layout);
  AddActions();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::AddActions() {
  add_action("file-new", [this] { OnFileNew(); });
  add_action("file-print", [this] { OnFilePrint(); });
  add_action("app-about", [this] { OnAppAbout(); });
  // Caught before the page sees the keys, so that a page cannot keep the
  // window's own commands from the user.
  auto shortcuts = Gtk::ShortcutController::create();
  shortcuts->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  shortcuts->add_shortcut(Gtk::Shortcut::create(Gtk::ShortcutTrigger::parse_string("<Control>n"),
                                                Gtk::NamedAction::create("win.file-new")));
  shortcuts->add_shortcut(Gtk::Shortcut::create(Gtk::ShortcutTrigger::parse_string("<Control>p"),
                                                Gtk::NamedAction::create("win.file-print")));
  add_controller(shortcuts);
}

CChildFrame& CMainFrame::OnFileNew() {
  CChildFrame& window = AddBrowserWindow(Gtk::make_managed<CChildFrame>(*this, m_engine));
  window.OnInitialUpdate();
  return window;
}

void CMainFrame::OnAppAbout() {
  CAboutDlg about(this);
  about.DoModal();
}

void CMainFrame::OnFilePrint() {
  if (CChildFrame* window = GetActiveBrowserWindow()) window->GetView().OnFilePrint();
}

int CMainFrame::GetBrowserWindowCount() const { return m_tabs.get_n_pages(); }

CChildFrame* CMainFrame::GetBrowserWindow(int index) {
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

CChildFrame& CMainFrame::AddBrowserWindow(CChildFrame* window) {
  const int page = m_tabs.append_page(*window, *NewTabLabel(*window));
  m_tabs.set_tab_reorderable(*window, true);
  m_tabs.set_current_page(page);
  return *window;
}
