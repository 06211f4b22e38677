// The functions of the topic lists; the lists themselves are packaged data.
#pragma once

#include "core/value.h"

namespace gq::data::topic {

// Rows to insert into the topic menu as {position, text} pairs; none in
// this edition.
Value underConstruction();

}  // namespace gq::data::topic
