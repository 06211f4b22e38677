// The run-time record `userTemp`: values of one run, never saved.
#pragma once

#include <cstdint>

#include "core/value.h"

namespace gq::base::userTemp {

// now: wall-clock seconds, from which the rewarded-advert block counts.
Value defaults(int64_t now);

}  // namespace gq::base::userTemp
