/*
 * Keeps the browser windows as notebook pages whose tab is a box holding a caption label and a
 * hidden close button. The label is the only store of a caption; Caption, Captions and the window
 * menu read it back through PartsOf. The switch-page and page-removed handlers keep the close
 * button visible on the current tab alone, and the window menu is rebuilt from Captions each time
 * it opens, so a row's index is a page index.
 */
#include "frame/gtk/BrowserTabs.h"

#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include <algorithm>

namespace {

// As many colours as the looks' style sheets define for tabs.
constexpr unsigned kTabColours = 7;
// Upper bound for both the label's width and its maximum width; a longer caption is cut with an
// ellipsis.
constexpr int kCaptionChars = 28;

// The tab's own widgets: the caption and the close button after it.
struct TabParts {
  Gtk::Label* caption = nullptr;
  Gtk::Button* close = nullptr;
};

// Relies on the layout built by AddBrowserWindow, label first and button last; for a null tab or
// other children the casts give null, and callers then skip that part.
TabParts PartsOf(Gtk::Widget* tab) {
  TabParts parts;
  if (tab == nullptr) return parts;
  parts.caption = dynamic_cast<Gtk::Label*>(tab->get_first_child());
  parts.close = dynamic_cast<Gtk::Button*>(tab->get_last_child());
  return parts;
}

}  // namespace

CBrowserTabs::CBrowserTabs() {
  add_css_class("browser-tabs");
  set_scrollable(true);
  set_show_border(false);
  set_vexpand(true);

  m_windowMenuButton.set_icon_name("pan-down-symbolic");
  m_windowMenuButton.set_tooltip_text("開いているウィンドウ");
  m_windowMenuButton.set_has_frame(false);
  m_windowMenuButton.set_popover(m_windowMenu);
  m_windowMenu.set_child(m_windowMenuList);
  m_windowMenuList.set_selection_mode(Gtk::SelectionMode::NONE);
  m_windowMenuList.set_activate_on_single_click(true);
  // Rows are appended in tab order, so the row index selects the matching page.
  m_windowMenuList.signal_row_activated().connect([this](Gtk::ListBoxRow* row) {
    m_windowMenu.popdown();
    if (row != nullptr) set_current_page(row->get_index());
  });
  // Refilled on every opening, so renamed and dragged tabs show up.
  m_windowMenu.signal_show().connect(sigc::mem_fun(*this, &CBrowserTabs::FillWindowMenu));
  set_action_widget(&m_windowMenuButton, Gtk::PackType::END);

  // Connected after the default handler, so the new page is current here.
  signal_switch_page().connect([this](Gtk::Widget*, guint) { ShowCloseButtonOnActiveTab(); });
  signal_page_removed().connect([this](Gtk::Widget*, guint) { ShowCloseButtonOnActiveTab(); });
}

void CBrowserTabs::AddBrowserWindow(Gtk::Widget& window, const Glib::ustring& caption) {
  auto* tab = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
  tab->add_css_class("tab-label");
  // The colour class sits on the tab box and moves with the tab when it is dragged; the counter
  // never goes back, so the eighth window (counter 7) gets tab-colour-0 again.
  tab->add_css_class("tab-colour-" + std::to_string(m_nNextColour++ % kTabColours));
  auto* label = Gtk::make_managed<Gtk::Label>();
  label->set_ellipsize(Pango::EllipsizeMode::END);
  label->set_max_width_chars(kCaptionChars);
  tab->append(*label);
  auto* close = Gtk::make_managed<Gtk::Button>();
  close->set_icon_name("window-close-symbolic");
  close->set_has_frame(false);
  close->set_tooltip_text("ウィンドウを閉じる");
  close->set_visible(false);
  // The tab only reports the request; whoever listens to the signal removes the page.
  close->signal_clicked().connect([this, &window] { m_closeRequested.emit(window); });
  tab->append(*close);

  // The page must be added first, since SetCaption finds the label through get_tab_label.
  const int index = append_page(window, *tab);
  SetCaption(window, caption);
  set_tab_reorderable(window, true);
  set_current_page(index);
  // Called directly as well, so the new tab's button shows even when its page was already current.
  ShowCloseButtonOnActiveTab();
}

void CBrowserTabs::SetCaption(Gtk::Widget& window, const Glib::ustring& caption) {
  if (Gtk::Label* label = PartsOf(get_tab_label(window)).caption) {
    label->set_text(caption);
    // Room for the caption up to a limit; a longer one ends in an ellipsis.
    label->set_width_chars(std::min<int>(caption.size(), kCaptionChars));
    label->set_tooltip_text(caption);
  }
}

Glib::ustring CBrowserTabs::Caption(Gtk::Widget& window) {
  Gtk::Label* label = PartsOf(get_tab_label(window)).caption;
  return label != nullptr ? label->get_text() : Glib::ustring();
}

std::vector<Glib::ustring> CBrowserTabs::Captions() {
  std::vector<Glib::ustring> captions;
  for (int i = 0; i < get_n_pages(); ++i) captions.push_back(Caption(*get_nth_page(i)));
  return captions;
}

Gtk::Widget* CBrowserTabs::ActiveWindow() {
  const int index = get_current_page();
  return index < 0 ? nullptr : get_nth_page(index);
}

void CBrowserTabs::ActivateNeighbour(int step) {
  const int count = get_n_pages();
  if (count == 0) return;
  // Wraps in both directions: with 3 tabs, step -1 from 0 gives (-1 % 3 + 3) % 3 = 2, and step +1
  // from 2 gives 0.
  set_current_page(((get_current_page() + step) % count + count) % count);
}

void CBrowserTabs::ShowCloseButtonOnActiveTab() {
  const int active = get_current_page();
  for (int i = 0; i < get_n_pages(); ++i) {
    if (Gtk::Button* close = PartsOf(get_tab_label(*get_nth_page(i))).close) {
      close->set_visible(i == active);
    }
  }
}

void CBrowserTabs::FillWindowMenu() {
  while (Gtk::Widget* row = m_windowMenuList.get_first_child()) m_windowMenuList.remove(*row);
  const int active = get_current_page();
  int index = 0;
  for (const Glib::ustring& caption : Captions()) {
    auto* label = Gtk::make_managed<Gtk::Label>(caption);
    label->set_xalign(0);
    if (index++ == active) label->add_css_class("heading");
    m_windowMenuList.append(*label);
  }
}
