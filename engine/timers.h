// One-shot and repeating timers on the engine's clock, fired in deadline
// order between other events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

#include "engine/clock.h"

namespace gq::engine {

// A timer; 0 is none. Ids are never reused.
using TimerId = std::uint64_t;

class Timers {
 public:
  // Runs one callback; the engine passes its guard.
  using Runner = std::function<void(const std::function<void()>&)>;

  explicit Timers(const Clock& clock) : clock_(clock) {}

  // Calls fn after ms and again every ms, count times in all (0: until
  // cancelled). Delays below 1 ms count as 1 ms.
  TimerId start(double ms, int count, std::function<void()> fn);
  // The timer fires no more; also from inside its own callback.
  void cancel(TimerId id);
  // A paused timer keeps the time it had left and gets it back on resume.
  void pause(TimerId id);
  void resume(TimerId id);
  // Time left until the next round (also while paused); nothing once the
  // timer is done or cancelled.
  std::optional<double> remaining(TimerId id) const;
  // The earliest deadline of the running timers.
  std::optional<double> next_deadline() const;
  // Fires every timer due at the clock's time, earliest deadline first;
  // timers that start meanwhile wait for their own deadline.
  void fire_due(const Runner& run);
  std::size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    TimerId id = 0;
    double ms = 1;
    int rounds_left = 1;  // 0: endless
    double deadline = 0;
    double left_when_paused = 0;
    std::uint64_t seq = 0;
    bool paused = false;
    bool scheduled = false;
    std::function<void()> fn;
  };
  using Slot = std::tuple<double, std::uint64_t, TimerId>;

  void schedule(Entry& e);
  void unschedule(Entry& e);

  const Clock& clock_;
  TimerId next_id_ = 1;
  std::uint64_t next_seq_ = 1;
  std::unordered_map<TimerId, std::shared_ptr<Entry>> entries_;
  std::set<Slot> schedule_;
};

}  // namespace gq::engine
