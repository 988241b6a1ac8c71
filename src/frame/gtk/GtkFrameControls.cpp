/*
 * Reads and fills the ribbon's combo and entry for the command logic; the chooser counts the items
 * it appended so that SelectItem can ignore indexes outside the list.
 */
#include "frame/gtk/GtkFrameControls.h"

#include "platform/Cp932.h"

namespace {

Gtk::Entry* EntryOf(Gtk::ComboBoxText& combo) {
  return dynamic_cast<Gtk::Entry*>(combo.get_child());
}

}  // namespace

std::string CGtkSiteChooser::GetText() const {
  return Utf8ToCp932(const_cast<Gtk::ComboBoxText&>(m_combo).get_active_text().raw());
}

void CGtkSiteChooser::RemoveAllItems() {
  m_combo.remove_all();
  m_nItems = 0;
  // The typed text is emptied too, when the combo has an entry child.
  if (Gtk::Entry* entry = EntryOf(m_combo)) entry->set_text("");
}

void CGtkSiteChooser::AddItem(const std::string& text) {
  m_combo.append(Cp932ToUtf8(text));
  ++m_nItems;
}

void CGtkSiteChooser::SelectItem(std::size_t index) {
  if (index < m_nItems) m_combo.set_active(static_cast<int>(index));
}

std::string CGtkTextBox::GetText() const { return Utf8ToCp932(m_entry.get_text().raw()); }
