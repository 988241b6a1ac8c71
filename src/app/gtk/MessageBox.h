#pragma once

#include <gtkmm/window.h>

#include <string>

// The system's message box: modal, captioned with the application title,
// with the information icon, the text (code page 932) and one OK button.
// Returns when the user has closed it. owner, when given, is the window the
// box belongs to; before the main window exists there is none.
void ShowMessageBox(const std::string& cp932Text, Gtk::Window* owner = nullptr);
