#include "engine/clock.h"

#include <chrono>

namespace gq::engine {

namespace {
double steady_ms() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SystemClock::SystemClock() : start_(steady_ms()) {}

double SystemClock::now_ms() const { return steady_ms() - start_; }

double SystemClock::wall_seconds() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace gq::engine
