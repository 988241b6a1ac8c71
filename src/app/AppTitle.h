#pragma once

// The application title: the caption of the main window and of every
// message box.
inline constexpr char kAppTitle[] = "Brenmoor";
