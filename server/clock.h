// The server's clock: the system clock, or a time set by tests.
#pragma once

#include <atomic>
#include <cstdint>

namespace gq::server {

class Clock {
 public:
  // Milliseconds since the epoch.
  int64_t now_ms() const;
  int64_t now() const { return now_ms() / 1000; }

  // Freezes the clock at the given time; it then moves only by advance().
  void set_ms(int64_t ms);
  void advance_ms(int64_t ms);
  // Back to the system clock.
  void use_system();

 private:
  std::atomic<bool> manual_{false};
  std::atomic<int64_t> manual_ms_{0};
};

}  // namespace gq::server
