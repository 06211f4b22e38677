// Progress bars: a masked fill inside a framed bar, an optional increase bar
// below it and a one-row label on top.
#pragma once

#include <optional>
#include <string>

#include "core/value.h"

namespace gq {

// The level in per cent: value, or 100 / max x value; kept within 0..100,
// and 0 for a maximum of 0.
double progress_percent(double value, std::optional<double> max = {});
// The share of the bar that stays empty at a level.
double progress_empty_share(double percent);
// The mask's scale for a bar of w x h px.
double progress_mask_scale_x(double w_px);
double progress_mask_scale_y(double h_px);

// Options: `color` (the fill, "green" when none), `size` (the label's text
// size, 5 when none), `increase` (draw the increase bar first).
void _progress_bar(const std::string& group, const std::string& id, double x, double y, double w,
                   double h, const Value& opt = {});
// Sets the fill of the bar last drawn with that id, in any group.
void _progress_set(const std::string& group, const std::string& id, double value,
                   std::optional<double> max = {});
void _progress_set_increase(const std::string& group, const std::string& id, double value,
                            std::optional<double> max = {});
void _progress_label(const std::string& group, const std::string& id, const Value& text,
                     const Value& opt = {});

}  // namespace gq
