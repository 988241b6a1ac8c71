/*
 * The left pane takes the spare width, so the right pane sits flush right.
 */
#include "frame/gtk/StatusBar.h"

CStatusBar::CStatusBar() : Gtk::Box(Gtk::Orientation::HORIZONTAL) {
  add_css_class("statusbar");
  m_left.set_xalign(0);
  m_left.set_hexpand(true);
  m_right.set_xalign(1);
  append(m_left);
  append(m_right);
}
