#include "engine/input.h"

namespace gq::engine {

void TouchRouter::touch(TouchPhase phase, Point at) {
  if (phase == TouchPhase::Began) {
    // A touch that never ended gives way to the new one.
    if (holder_) stage_.deliver_touch(holder_, TouchPhase::Cancelled, at);
    holder_ = stage_.hit(at);
  }
  const NodeId node = holder_;
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) holder_ = 0;
  if (node) stage_.deliver_touch(node, phase, at);
}

}  // namespace gq::engine
