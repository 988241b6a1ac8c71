/*
 * Runs a nested main loop so that callers block until a window is hidden; Escape closes the window
 * as its button does.
 */
#include "app/gtk/RunModal.h"

#include <gdk/gdkkeysyms.h>
#include <glibmm/main.h>
#include <gtkmm/eventcontrollerkey.h>

namespace {

// Escape closes a box the way its one button does.
void CloseOnEscape(Gtk::Window& window) {
  auto keys = Gtk::EventControllerKey::create();
  keys->signal_key_pressed().connect(
      [&window](guint key, guint, Gdk::ModifierType) {
        if (key != GDK_KEY_Escape) return false;
        window.close();
        return true;
      },
      false);
  window.add_controller(keys);
}

}  // namespace

void RunModal(Gtk::Window& window) {
  auto loop = Glib::MainLoop::create();
  window.set_modal(true);
  window.set_hide_on_close(true);
  CloseOnEscape(window);
  auto hidden = window.signal_hide().connect([&loop] { loop->quit(); });
  window.present();
  loop->run();
  // The handler holds the local loop by reference, so it must not outlive this call.
  hidden.disconnect();
}
