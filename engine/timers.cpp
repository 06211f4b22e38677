#include "engine/timers.h"

#include <algorithm>

namespace gq::engine {

TimerId Timers::start(double ms, int count, std::function<void()> fn) {
  auto e = std::make_shared<Entry>();
  e->id = next_id_++;
  e->ms = ms >= 1 ? ms : 1;  // also for NaN
  e->rounds_left = std::max(count, 0);
  e->deadline = clock_.now_ms() + e->ms;
  e->seq = next_seq_++;
  e->fn = std::move(fn);
  schedule(*e);
  entries_.emplace(e->id, e);
  return e->id;
}

void Timers::schedule(Entry& e) {
  schedule_.emplace(e.deadline, e.seq, e.id);
  e.scheduled = true;
}

void Timers::unschedule(Entry& e) {
  if (e.scheduled) schedule_.erase(Slot{e.deadline, e.seq, e.id});
  e.scheduled = false;
}

void Timers::cancel(TimerId id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  unschedule(*it->second);
  entries_.erase(it);
}

void Timers::pause(TimerId id) {
  auto it = entries_.find(id);
  if (it == entries_.end() || it->second->paused) return;
  Entry& e = *it->second;
  unschedule(e);
  e.left_when_paused = std::max(0.0, e.deadline - clock_.now_ms());
  e.paused = true;
}

void Timers::resume(TimerId id) {
  auto it = entries_.find(id);
  if (it == entries_.end() || !it->second->paused) return;
  Entry& e = *it->second;
  e.paused = false;
  e.deadline = clock_.now_ms() + e.left_when_paused;
  schedule(e);
}

std::optional<double> Timers::remaining(TimerId id) const {
  auto it = entries_.find(id);
  if (it == entries_.end()) return std::nullopt;
  const Entry& e = *it->second;
  if (e.paused) return e.left_when_paused;
  return std::max(0.0, e.deadline - clock_.now_ms());
}

std::optional<double> Timers::next_deadline() const {
  if (schedule_.empty()) return std::nullopt;
  return std::get<0>(*schedule_.begin());
}

void Timers::fire_due(const Runner& run) {
  const double now = clock_.now_ms();
  while (!schedule_.empty() && std::get<0>(*schedule_.begin()) <= now) {
    const TimerId id = std::get<2>(*schedule_.begin());
    schedule_.erase(schedule_.begin());
    std::shared_ptr<Entry> e = entries_.at(id);  // held while its callback runs
    e->scheduled = false;
    const bool last = e->rounds_left == 1;
    if (last) {
      entries_.erase(id);
    } else {
      if (e->rounds_left > 1) --e->rounds_left;
      // A late round does not make up for the rounds it missed.
      e->deadline += e->ms;
      if (e->deadline <= now) e->deadline = now + e->ms;
    }
    run(e->fn);
    if (!last && !e->paused && !e->scheduled && entries_.count(id)) schedule(*e);
  }
}

}  // namespace gq::engine
