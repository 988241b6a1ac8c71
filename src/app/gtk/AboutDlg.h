#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

// The About box: the icon, the program's name and version, and OK.
class CAboutDlg : public Gtk::Window {
 public:
  explicit CAboutDlg(Gtk::Window* owner);
  // Shows the box and returns when the user has closed it.
  void DoModal();

 private:
  Gtk::Box m_layout;
  Gtk::Box m_body;
  Gtk::Image m_icon;
  Gtk::Box m_lines;
  Gtk::Label m_version;
  Gtk::Label m_purpose;
  Gtk::Button m_ok;
};
