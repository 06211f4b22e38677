// The game constants `gameData` and the sizing of the account's lists.
#pragma once

#include "core/value.h"

namespace gq::base::gameData {

Value defaults();

// Sizes the per-topic and per-achievement lists of `user` to the tables
// `arr` and `ach` of `_d`, rebuilds `total_achiev` and `achiev_index` and
// recomputes `maxScore` of `user`.
void set();

}  // namespace gq::base::gameData
