// Consistency of the packaged data tables with each other and with the
// string tables.
#pragma once

#include <string>
#include <vector>

#include "data/packaged.h"

namespace gq::test {

// One line per problem; none when the tables agree.
std::vector<std::string> data_problems(data::Packaged& packaged);

}  // namespace gq::test
