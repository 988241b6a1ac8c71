/*
 * Shows code page 932 text in a modal box. ShowMessageBox converts the text to UTF-8, builds the
 * window on the stack and blocks in RunModal until the box is hidden; the window is destroyed when
 * the call returns.
 */
#include "app/gtk/MessageBox.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include "app/AppTitle.h"
#include "app/gtk/RunModal.h"
#include "platform/Cp932.h"

namespace {

class MessageBoxWindow : public Gtk::Window {
 public:
  explicit MessageBoxWindow(const std::string& utf8Text)
      : m_layout(Gtk::Orientation::VERTICAL, 12),
        m_body(Gtk::Orientation::HORIZONTAL, 12),
        m_text(utf8Text),
        m_ok("OK") {
    set_name("message-box");
    set_title(kAppTitle);
    set_resizable(false);
    m_icon.set_from_icon_name("dialog-information");
    m_icon.set_icon_size(Gtk::IconSize::LARGE);
    m_icon.set_valign(Gtk::Align::START);
    // Long messages wrap at about 60 characters, so the box grows taller instead of wider.
    m_text.set_wrap(true);
    m_text.set_max_width_chars(60);
    m_text.set_xalign(0);
    m_ok.set_halign(Gtk::Align::END);
    m_ok.set_size_request(88, -1);
    // RunModal sets hide-on-close, so closing only hides the window, and the hide ends the modal
    // loop.
    m_ok.signal_clicked().connect([this] { close(); });
    m_body.append(m_icon);
    m_body.append(m_text);
    m_layout.set_margin(16);
    m_layout.append(m_body);
    m_layout.append(m_ok);
    set_child(m_layout);
    set_default_widget(m_ok);
    set_focus(m_ok);
  }

 private:
  Gtk::Box m_layout;
  Gtk::Box m_body;
  Gtk::Image m_icon;
  Gtk::Label m_text;
  Gtk::Button m_ok;
};

}  // namespace

void ShowMessageBox(const std::string& cp932Text, Gtk::Window* owner) {
  MessageBoxWindow box(Cp932ToUtf8(cp932Text));
  if (owner) box.set_transient_for(*owner);
  RunModal(box);
}
