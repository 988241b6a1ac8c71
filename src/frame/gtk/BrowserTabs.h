#pragma once

#include <gtkmm/box.h>
#include <gtkmm/listbox.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/notebook.h>
#include <gtkmm/popover.h>

#include <string>
#include <vector>

// The tab row of the browser windows: one tab per window, each with a colour
// of its own that it keeps wherever it is dragged; the close button sits on
// the active tab only; a button at the right end of the row lists the open
// windows and brings the chosen one to the front.
class CBrowserTabs : public Gtk::Notebook {
 public:
  CBrowserTabs();

  // Adds a window's widget as the last tab, captioned with caption (UTF-8),
  // and makes it the active one.
  void AddBrowserWindow(Gtk::Widget& window, const Glib::ustring& caption);
  void SetCaption(Gtk::Widget& window, const Glib::ustring& caption);
  Glib::ustring Caption(Gtk::Widget& window);
  // Captions of the open windows in tab order.
  std::vector<Glib::ustring> Captions();
  // The window of the active tab, or null when none is open.
  Gtk::Widget* ActiveWindow();
  // The next (+1) or previous (-1) tab, going round at either end.
  void ActivateNeighbour(int step);

  Gtk::MenuButton& WindowMenuButton() { return m_windowMenuButton; }
  Gtk::ListBox& WindowMenuList() { return m_windowMenuList; }
  // The user asked to close a window with its tab's close button.
  sigc::signal<void(Gtk::Widget&)>& signal_close_requested() { return m_closeRequested; }

 private:
  void ShowCloseButtonOnActiveTab();
  void FillWindowMenu();

  unsigned m_nNextColour = 0;
  Gtk::MenuButton m_windowMenuButton;
  Gtk::Popover m_windowMenu;
  Gtk::ListBox m_windowMenuList;
  sigc::signal<void(Gtk::Widget&)> m_closeRequested;
};
