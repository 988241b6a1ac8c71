/*
 * Builds the About box as a non-resizable window: an icon beside two left-aligned lines, above a
 * right-aligned OK button that closes it. DoModal runs it through RunModal.
 */
#include "app/gtk/AboutDlg.h"

#include "app/gtk/AppIcon.h"
#include "app/gtk/RunModal.h"

CAboutDlg::CAboutDlg(Gtk::Window* owner)
    : m_layout(Gtk::Orientation::VERTICAL, 12),
      m_body(Gtk::Orientation::HORIZONTAL, 16),
      m_lines(Gtk::Orientation::VERTICAL, 6),
      m_version("Torvane, Version 1.0"),
      m_purpose("許可されたサイトだけを開くブラウザー"),
      m_ok("OK") {
  set_name("about-box");
  set_title("バージョン情報 Torvane");
  set_resizable(false);
  if (owner) set_transient_for(*owner);
  // The built-in icon must be registered with the theme before the icon name below can resolve.
  RegisterAppIcon();
  m_icon.set_from_icon_name(kAppIconName);
  m_icon.set_pixel_size(48);
  m_icon.set_valign(Gtk::Align::START);
  m_version.set_xalign(0);
  m_purpose.set_xalign(0);
  m_lines.append(m_version);
  m_lines.append(m_purpose);
  m_body.append(m_icon);
  m_body.append(m_lines);
  m_ok.set_halign(Gtk::Align::END);
  m_ok.set_size_request(88, -1);
  m_ok.signal_clicked().connect([this] { close(); });
  m_layout.set_margin(16);
  m_layout.append(m_body);
  m_layout.append(m_ok);
  set_child(m_layout);
  set_default_widget(m_ok);
  set_focus(m_ok);
}

void CAboutDlg::DoModal() { RunModal(*this); }
