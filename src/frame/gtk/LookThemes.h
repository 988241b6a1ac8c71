#pragma once

#include <gtkmm/cssprovider.h>

#include <string>
#include <string_view>

// Draws the main window in one of the nine looks: one style sheet per look,
// loaded into a single provider on the display so that a new look replaces
// the old one everywhere at once.
class CLookThemes {
 public:
  CLookThemes();
  ~CLookThemes();
  CLookThemes(const CLookThemes&) = delete;
  CLookThemes& operator=(const CLookThemes&) = delete;

  // Loads the style sheet of the named theme (see LookTable). An unknown
  // name leaves the look as it is and returns false.
  bool Apply(std::string_view theme);
  std::string_view Current() const { return m_strCurrent; }

 private:
  Glib::RefPtr<Gtk::CssProvider> m_provider;
  std::string m_strCurrent;
};

// The complete style sheet of a theme, or "" for an unknown name.
std::string LookStyleSheet(std::string_view theme);
