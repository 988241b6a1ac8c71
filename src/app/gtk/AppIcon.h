#pragma once

// The application's icon, by its name in the icon theme. The icon is built
// into the program, so that it shows whether or not it was installed.
inline constexpr char kAppIconName[] = "org.torvane.Torvane";

// Lets the icon theme of the default display find the built-in icon.
void RegisterAppIcon();
