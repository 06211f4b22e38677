#include "data/topic.h"

namespace gq::data::topic {

Value underConstruction() { return Value::table(); }

}  // namespace gq::data::topic
