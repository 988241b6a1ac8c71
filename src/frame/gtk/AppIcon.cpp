/*
 * Draws the mark with Cairo on each redraw, scaled to the smaller side and centred: a gradient
 * disc with a white rim, then a white mast and blade.
 */
#include "frame/gtk/AppIcon.h"

#include <algorithm>
#include <cmath>

CAppIcon::CAppIcon(int size) {
  set_content_width(size);
  set_content_height(size);
  set_draw_func(sigc::mem_fun(*this, &CAppIcon::Draw));
  // The icon takes no pointer input, so clicks reach the widget beneath.
  set_can_target(false);
}

void CAppIcon::Draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height) {
  const double size = std::min(width, height);
  const double r = size / 2.0;
  cr->translate(width / 2.0, height / 2.0);

  auto disc = Cairo::LinearGradient::create(0, -r, 0, r);
  disc->add_color_stop_rgb(0, 0.35, 0.62, 0.93);
  disc->add_color_stop_rgb(1, 0.06, 0.27, 0.60);
  cr->arc(0, 0, r * 0.92, 0, 2 * M_PI);
  cr->set_source(disc);
  cr->fill_preserve();
  cr->set_source_rgb(1, 1, 1);
  // The rim is a sixteenth of the size but at least one pixel: a 32-pixel icon gets 2.
  cr->set_line_width(std::max(1.0, size / 16));
  cr->stroke();

  // The vane: a mast and a pointed blade.
  cr->set_source_rgb(1, 1, 1);
  cr->move_to(-r * 0.08, -r * 0.55);
  cr->line_to(r * 0.08, -r * 0.55);
  cr->line_to(r * 0.08, r * 0.6);
  cr->line_to(-r * 0.08, r * 0.6);
  cr->close_path();
  cr->fill();
  cr->move_to(-r * 0.55, -r * 0.45);
  cr->line_to(r * 0.6, -r * 0.3);
  cr->line_to(-r * 0.55, -r * 0.1);
  cr->line_to(-r * 0.35, -r * 0.28);
  cr->close_path();
  cr->fill();
}
