#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/listbox.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/window.h>

#include <functional>

class CBrowserTabs;

// The window list (command 131): a modal dialog over the main window that
// lists the open browser windows, to bring one to the front or to close the
// selected ones. It has no help button.
class CWindowListDialog : public Gtk::Window {
 public:
  using CloseWindow = std::function<void(Gtk::Widget&)>;
  CWindowListDialog(Gtk::Window& parent, CBrowserTabs& tabs, CloseWindow closeWindow);

  Gtk::ListBox& List() { return m_list; }
  Gtk::Button& ActivateButton() { return m_activate; }
  Gtk::Button& CloseWindowsButton() { return m_closeWindows; }
  Gtk::Button& OkButton() { return m_ok; }

 private:
  void Fill();
  void OnActivate();
  void OnCloseWindows();
  void UpdateButtons();

  CBrowserTabs& m_tabs;
  CloseWindow m_closeWindow;
  Gtk::Box m_content{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::ScrolledWindow m_scroller;
  Gtk::ListBox m_list;
  Gtk::Box m_buttons{Gtk::Orientation::VERTICAL, 4};
  Gtk::Button m_activate;
  Gtk::Button m_closeWindows;
  Gtk::Button m_ok;
};
