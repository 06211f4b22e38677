// The device record `userStart`, saved in the file "data".
#pragma once

#include "core/value.h"

namespace gq::base::userStart {

Value defaults();

}  // namespace gq::base::userStart
