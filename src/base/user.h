// The account record `user`: its defaults, built from the edition settings.
#pragma once

#include <cstdint>

#include "core/value.h"

namespace gq::base::user {

// The defaults; `main` gives the setting defaults, now (wall-clock seconds)
// the advert time.
Value defaults(const Value& main, int64_t now);

}  // namespace gq::base::user
