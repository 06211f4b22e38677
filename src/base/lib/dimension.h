// The play area of 1000 x 1000 virtual units, fitted into the screen below
// the top inset, and the conversions between pixels and virtual units.
#pragma once

namespace gq {

// The fitting's results; px = screen pixels, vu = virtual units.
struct Dimension {
  double _w_full = 0, _h_full = 0;  // the whole screen, px
  double _w = 0, _h = 0;            // the play area, px
  double _w_offset = 0, _h_offset = 0;
  double _r = 1.6;                                  // height of the area over its width
  double _w_full_perc = 1000, _h_full_perc = 1000;  // the whole screen, vu
  double _groupX = 0, _groupY = 0;                  // the left and top margins, vu

  // Screen pixels to virtual units.
  double x_pixel(double X) const { return (X - _w_offset) * 1000 / _w; }
  double y_pixel(double Y) const { return (Y - _h_offset) * 1000 / _h; }
  double w_pixel(double W) const { return W * 1000 / _w; }
  double h_pixel(double H) const { return H * 1000 / _h; }
  // Virtual units to screen pixels.
  double x_screen(double x) const { return _w_offset + _w / 1000 * x; }
  double y_screen(double y) const { return _h_offset + _h / 1000 * y; }
  double w_screen(double w) const { return _w / 1000 * w; }
  double h_screen(double h) const { return _h / 1000 * h; }
};

// Fits the area into a screen whose top `top` pixels are taken (the safe-area
// inset plus any extra offset).
Dimension fit_play_area(double screen_w, double screen_h, double top);

// Fits the live area (`_toolkit.dim`) to the engine's screen with an extra offset in px below the
// top inset; returns the inset.
double _dimension_set(double offset = 0);

double _x_pixel(double X);
double _y_pixel(double Y);
double _w_pixel(double W);
double _h_pixel(double H);

}  // namespace gq
