// Touches and keys as the app receives them.
#pragma once

#include <functional>
#include <string>

#include "engine/display.h"

namespace gq::engine {

// The back key is "back"; every key reports its press and its release.
struct KeyEvent {
  std::string key;
  bool down = true;
};
// Answers whether it consumed the event; an unconsumed back key leaves the app.
using KeyHandler = std::function<bool(const KeyEvent&)>;

// Routes the one finger's touches: began goes to the top node under it that
// takes touches, and that node keeps the touch for its later phases
// wherever the finger goes. A touch whose began nobody took is dropped.
class TouchRouter {
 public:
  explicit TouchRouter(Stage& stage) : stage_(stage) {}
  void touch(TouchPhase phase, Point at);

 private:
  Stage& stage_;
  NodeId holder_ = 0;
};

}  // namespace gq::engine
