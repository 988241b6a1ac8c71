/*
 * Shows the browser tabs as a multi-selection list, built and filled once in the constructor. Fill
 * rebuilds the rows from the tab captions and preselects the current tab. The selection count
 * drives the button states through UpdateButtons. Activating switches tabs and closes the dialog;
 * closing hands each selected page to the callback, then refills the list.
 */
#include "frame/gtk/WindowListDialog.h"

#include <gtkmm/label.h>

#include <vector>

#include "frame/gtk/BrowserTabs.h"
#include "frame/gtk/Mnemonic.h"

CWindowListDialog::CWindowListDialog(Gtk::Window& parent, CBrowserTabs& tabs,
                                     CloseWindow closeWindow)
    : m_tabs(tabs),
      m_closeWindow(std::move(closeWindow)),
      m_activate(ToMnemonic("アクティブ化(&A)"), true),
      m_closeWindows(ToMnemonic("ウィンドウを閉じる(&C)"), true),
      m_ok("OK") {
  set_title("ウィンドウ");
  set_transient_for(parent);
  set_modal(true);
  set_destroy_with_parent(true);
  set_default_size(460, 280);

  m_content.set_margin(10);
  m_scroller.set_child(m_list);
  m_scroller.set_hexpand(true);
  m_scroller.set_vexpand(true);
  m_scroller.set_has_frame(true);
  m_list.set_selection_mode(Gtk::SelectionMode::MULTIPLE);
  m_list.signal_selected_rows_changed().connect(
      sigc::mem_fun(*this, &CWindowListDialog::UpdateButtons));
  m_list.signal_row_activated().connect([this](Gtk::ListBoxRow*) { OnActivate(); });
  m_content.append(m_scroller);

  m_buttons.append(m_activate);
  m_buttons.append(m_closeWindows);
  m_buttons.append(m_ok);
  m_content.append(m_buttons);
  set_child(m_content);
  set_default_widget(m_ok);

  m_activate.signal_clicked().connect(sigc::mem_fun(*this, &CWindowListDialog::OnActivate));
  m_closeWindows.signal_clicked().connect(sigc::mem_fun(*this, &CWindowListDialog::OnCloseWindows));
  m_ok.signal_clicked().connect([this] { close(); });
  Fill();
}

void CWindowListDialog::Fill() {
  while (Gtk::Widget* row = m_list.get_first_child()) m_list.remove(*row);
  for (const Glib::ustring& caption : m_tabs.Captions()) {
    auto* label = Gtk::make_managed<Gtk::Label>(caption);
    label->set_xalign(0);
    label->set_margin(3);
    m_list.append(*label);
  }
  // With no pages the index is -1, no row comes back and nothing is selected.
  if (Gtk::ListBoxRow* active = m_list.get_row_at_index(m_tabs.get_current_page())) {
    m_list.select_row(*active);
  }
  UpdateButtons();
}

// Activating needs exactly one window; closing works on any selection.
void CWindowListDialog::UpdateButtons() {
  const auto selected = m_list.get_selected_rows().size();
  m_activate.set_sensitive(selected == 1);
  m_closeWindows.set_sensitive(selected > 0);
}

void CWindowListDialog::OnActivate() {
  const auto rows = m_list.get_selected_rows();
  if (rows.size() != 1) return;
  // A row's index is taken as the page index, because Fill appends the rows in caption order.
  m_tabs.set_current_page(rows.front()->get_index());
  close();
}

void CWindowListDialog::OnCloseWindows() {
  // The widgets are collected before any is closed, because closing removes pages and would shift
  // the indices the remaining rows point at.
  std::vector<Gtk::Widget*> windows;
  for (Gtk::ListBoxRow* row : m_list.get_selected_rows()) {
    windows.push_back(m_tabs.get_nth_page(row->get_index()));
  }
  for (Gtk::Widget* window : windows) {
    // get_nth_page gives null for an index with no page, which is skipped.
    if (window != nullptr) m_closeWindow(*window);
  }
  // Refills so the list shows only the windows still open and the buttons match the new selection.
  Fill();
}
