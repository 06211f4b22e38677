#include "server/clock.h"

#include <chrono>

namespace gq::server {

int64_t Clock::now_ms() const {
  if (manual_) return manual_ms_;
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::set_ms(int64_t ms) {
  manual_ms_ = ms;
  manual_ = true;
}

void Clock::advance_ms(int64_t ms) {
  if (!manual_) set_ms(now_ms());
  manual_ms_ += ms;
}

void Clock::use_system() { manual_ = false; }

}  // namespace gq::server
