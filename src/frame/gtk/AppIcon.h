#pragma once

#include <gtkmm/drawingarea.h>

// The application's mark, drawn rather than loaded so that it needs no image
// loader and stays sharp at any size: a vane over a ring.
class CAppIcon : public Gtk::DrawingArea {
 public:
  explicit CAppIcon(int size);

 private:
  void Draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height);
};
