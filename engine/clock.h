// The millisecond clock and the wall clock that timers, sprites and the app
// read. The system clock runs by itself; the test clock moves only when told.
#pragma once

namespace gq::engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the clock began.
  virtual double now_ms() const = 0;
  // Seconds since 1970-01-01 UTC, with the fraction.
  virtual double wall_seconds() const = 0;
  // Whether the clock moves only through advance().
  virtual bool is_virtual() const = 0;
  // Moves a virtual clock on; a system clock ignores it.
  virtual void advance(double ms) = 0;
};

class SystemClock final : public Clock {
 public:
  SystemClock();
  double now_ms() const override;
  double wall_seconds() const override;
  bool is_virtual() const override { return false; }
  void advance(double) override {}

 private:
  double start_;
};

class TestClock final : public Clock {
 public:
  // The wall clock starts at the given time and moves with the millisecond clock.
  explicit TestClock(double wall_start_seconds = 1767225600) : wall_start_(wall_start_seconds) {}
  double now_ms() const override { return now_; }
  double wall_seconds() const override { return wall_start_ + now_ / 1000; }
  bool is_virtual() const override { return true; }
  void advance(double ms) override {
    if (ms > 0) now_ += ms;
  }
  void set_wall(double seconds) { wall_start_ = seconds - now_ / 1000; }

 private:
  double now_ = 0;
  double wall_start_;
};

}  // namespace gq::engine
