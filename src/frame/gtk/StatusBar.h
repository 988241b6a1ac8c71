#pragma once

#include <gtkmm/box.h>
#include <gtkmm/label.h>

// The status bar along the bottom edge: two fixed panes, "ペイン 1" at the
// left and "ペイン 2" at the right. Nothing changes their texts.
class CStatusBar : public Gtk::Box {
 public:
  CStatusBar();
  Gtk::Label& LeftPane() { return m_left; }
  Gtk::Label& RightPane() { return m_right; }

 private:
  Gtk::Label m_left{"ペイン 1"};
  Gtk::Label m_right{"ペイン 2"};
};
