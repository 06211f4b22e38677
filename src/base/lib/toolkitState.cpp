#include "base/lib/toolkitState.h"

namespace gq {

Toolkit _toolkit;

void reset_toolkit() { _toolkit = Toolkit{}; }

}  // namespace gq
