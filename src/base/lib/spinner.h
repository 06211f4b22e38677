// The turning ring of dots that shows a wait, shared by the request overlay
// and the picture download.
#pragma once

#include <functional>
#include <string>

namespace gq {

// 20 positions on a ring of 22 units (1.6 times that across, so it is round
// on screen) around (x, y): the head at the top and 14 dots behind it, each
// 0.9 of the size of the one before; the other five positions stay empty. Every 40 ms the repeating
// timer "loadImg" of the group moves the head one position counter-clockwise; it first asks `keep`,
// and ends the group when the answer is no. The spinner stops when its group is ended.
void draw_spinner(const std::string& group, double x, double y, std::function<bool()> keep = {});

}  // namespace gq
