// Grid layout: a box divided into equal cells indexed [column][row].
#pragma once

#include <string>

#include "core/value.h"

namespace gq {

// A LayoutGrid of cols x rows cells over the box w x h centred on (x, y).
// Options: `all` (the eight anchors of every cell), `tabBorder` (shrink for
// a frame of that border), `test` (draw the grid into the group).
Value _table(const std::string& group, const Key& id, double x, double y, double w, double h,
             int cols, int rows, const Value& opt = {});

// A box centred between two cells, cols of the first's widths by rows of its
// heights.
Value _table_join(const Value& cell1, const Value& cell2, double cols, double rows);

}  // namespace gq
