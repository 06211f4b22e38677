#include "base/reset.h"

#include "base/lib/toolkitState.h"
#include "base/state.h"

namespace gq {

void reset_app() {
  reset_toolkit();
  reset_state();
}

}  // namespace gq
