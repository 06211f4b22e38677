#include "base/userStart.h"

namespace gq::base::userStart {

Value defaults() {
  return Value::record({
      {"users", Value::table()},
      {"id", ""},
      {"psw", ""},
      {"ads", 1},
      {"crash", 0},
  });
}

}  // namespace gq::base::userStart
