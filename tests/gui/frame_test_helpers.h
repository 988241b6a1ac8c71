#pragma once

#include <gtk/gtk.h>
#include <gtkmm/widget.h>
#include <gtkmm/window.h>

#include <functional>

// Runs the main loop until done() holds or the generous limit passes.
inline bool WaitFor(const std::function<bool()>& done, int seconds = 30) {
  const gint64 deadline = g_get_monotonic_time() + gint64{seconds} * G_USEC_PER_SEC;
  while (!done()) {
    if (g_get_monotonic_time() > deadline) return false;
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(1000);
  }
  return true;
}

// A click as the user makes it; a button's keyboard activation would emit
// its click only after a short press animation.
inline void ClickWidget(Gtk::Widget& widget) {
  if (GTK_IS_BUTTON(widget.gobj())) {
    g_signal_emit_by_name(widget.gobj(), "clicked");
  } else {
    widget.activate();
  }
}

// Runs the window's keyboard table entry for the key, as pressing it would.
// False when the window has no entry for it.
inline bool PressShortcut(Gtk::Window& window, guint keyval, GdkModifierType modifiers) {
  GtkWidget* widget = GTK_WIDGET(window.gobj());
  GtkShortcutTrigger* trigger = gtk_keyval_trigger_new(keyval, modifiers);
  bool handled = false;
  GListModel* controllers = gtk_widget_observe_controllers(widget);
  for (guint i = 0; i < g_list_model_get_n_items(controllers) && !handled; ++i) {
    auto* controller = static_cast<GObject*>(g_list_model_get_item(controllers, i));
    if (GTK_IS_SHORTCUT_CONTROLLER(controller)) {
      GListModel* shortcuts = G_LIST_MODEL(controller);
      for (guint j = 0; j < g_list_model_get_n_items(shortcuts) && !handled; ++j) {
        auto* shortcut = static_cast<GtkShortcut*>(g_list_model_get_item(shortcuts, j));
        if (gtk_shortcut_trigger_equal(gtk_shortcut_get_trigger(shortcut), trigger)) {
          handled = gtk_shortcut_action_activate(gtk_shortcut_get_action(shortcut),
                                                 GTK_SHORTCUT_ACTION_EXCLUSIVE, widget, nullptr);
        }
        g_object_unref(shortcut);
      }
    }
    g_object_unref(controller);
  }
  g_object_unref(controllers);
  g_object_unref(trigger);
  return handled;
}
