/*
 * Registers the compiled resource once per process and adds its icon path to the default display's
 * theme.
 */
#include "app/gtk/AppIcon.h"

#include <gdkmm/display.h>
#include <gtkmm/icontheme.h>

// Made by glib-compile-resources from res/torvane.gresource.xml.
extern "C" void torvane_register_resource(void);

void RegisterAppIcon() {
  static bool resourceRegistered = false;
  if (!resourceRegistered) {
    torvane_register_resource();
    resourceRegistered = true;
  }
  static bool themeKnowsIcon = false;
  if (themeKnowsIcon) return;
  auto display = Gdk::Display::get_default();
  // Without a display nothing is marked done, so a later call tries again.
  if (!display) return;
  Gtk::IconTheme::get_for_display(display)->add_resource_path("/org/torvane/Torvane/icons");
  themeKnowsIcon = true;
}
