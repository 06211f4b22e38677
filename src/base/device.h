// The device record `dev`: the platform's facts, "X" where it gives none.
#pragma once

#include "core/value.h"

namespace gq::base::device {

Value facts();

}  // namespace gq::base::device
