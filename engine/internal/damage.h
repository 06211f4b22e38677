// What a frame must draw anew: the pixel rectangles where it differs from
// the frame before, found by comparing what the two frames show.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/display.h"

namespace gq::engine {

// Where a node is drawn: its centre on the target, scale, rotation, opacity.
struct Place {
  double cx = 0, cy = 0, sx = 1, sy = 1, rotation = 0, alpha = 1;
  bool operator==(const Place&) const = default;
};

// A shown node of a frame, bottom to top, and what decides its pixels.
struct Drawn {
  const Node* node;  // this frame's only: a frame later it may be gone
  NodeId id;
  std::uint64_t revision;
  int frame;  // a sprite's; 0 for other nodes
  Place place;
  SDL_Rect pixels;    // around all it can touch
  bool shows = true;  // false when it lies off the target or under a cover
  size_t covers = 0;  // how many of the frame's covers lie above it
};

class Damage {
 public:
  // Nothing to draw anew on a target of w x h pixels.
  void clear(int w, int h);
  void add_whole() { whole_ = true; }
  // Clipped to the target; rectangles that meet become one.
  void add(const SDL_Rect& r);
  // Adds the rectangle where it meets one already there without lying
  // inside it; true then.
  bool take_in(const SDL_Rect& r);
  // What tells `now` from `before`: the places where nodes appear, go,
  // change or move; all of the target when nodes changed order.
  void compare(const std::vector<Drawn>& before, const std::vector<Drawn>& now);

  bool whole() const { return whole_; }
  bool empty() const { return !whole_ && rects_.empty(); }
  const std::vector<SDL_Rect>& rects() const { return rects_; }

 private:
  void compare_by_id(const std::vector<Drawn>& before, const std::vector<Drawn>& now);
  void add_changed(const Drawn& before, const Drawn& now);

  SDL_Rect target_{};
  bool whole_ = false;
  std::vector<SDL_Rect> rects_;
  // Kept for their storage.
  std::unordered_map<NodeId, size_t> index_;
  std::vector<bool> seen_;
};

}  // namespace gq::engine
