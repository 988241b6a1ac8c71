#pragma once

#include <gtkmm/window.h>

// Shows window modally and returns once the user has closed it. The rest of
// the application waits, as the system's boxes and dialogs are meant to: the
// caller goes on only with the user's answer given.
void RunModal(Gtk::Window& window);
