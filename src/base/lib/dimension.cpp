#include "base/lib/dimension.h"

#include <algorithm>
#include <string>

#include "base/lib/number.h"
#include "base/lib/toolkitState.h"
#include "base/state.h"

namespace gq {

Dimension fit_play_area(double screen_w, double screen_h, double top) {
  Dimension d;
  d._w_full = screen_w;
  d._h_full = screen_h;
  d._w = screen_w;
  d._h = screen_h - top;
  if (d._h > d._r * d._w) {
    d._h_offset = round_half_up((d._h - d._r * d._w) / 2);
    d._h = round_half_up(d._r * d._w);
  } else if (d._r * d._w > d._h) {
    d._w_offset = round_half_up((d._w - d._h / d._r) / 2);
    d._w = round_half_up(d._h / d._r);
  }
  if (d._h_offset < top) d._h_offset += top;
  if (d._w > 0 && d._h > 0) {
    d._w_full_perc = std::max(1000.0, 1000 * d._w_full / d._w);
    d._h_full_perc = std::max(1000.0, 1000 * d._h_full / d._h);
    d._groupX = 1000 * d._w_offset / d._w;
    d._groupY = 1000 * d._h_offset / d._h;
  }
  return d;
}

double _dimension_set(double offset) {
  const ScreenFacts s = toolkit_screen();
  print("Display resolution: " + Value(s.height - offset - s.inset).to_text() + "x" +
        Value(s.width).to_text());
  _toolkit.dim = fit_play_area(s.width, s.height, offset + s.inset);
  print("Game resolution: " + Value(_toolkit.dim._h).to_text() + "x" +
        Value(_toolkit.dim._w).to_text());
  return s.inset;
}

double _x_pixel(double X) { return _toolkit.dim.x_pixel(X); }
double _y_pixel(double Y) { return _toolkit.dim.y_pixel(Y); }
double _w_pixel(double W) { return _toolkit.dim.w_pixel(W); }
double _h_pixel(double H) { return _toolkit.dim.h_pixel(H); }

}  // namespace gq
