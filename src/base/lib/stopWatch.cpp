#include "base/lib/stopWatch.h"

#include "core/value.h"

namespace gq {

void StopWatches::start(const std::string& id) {
  ++started_count_;
  std::string key = id.empty() ? std::to_string(started_count_) : id;
  watches_[key] = Watch{clock_(), -1};
  last_ = key;
}

double StopWatches::elapsed(Watch& w) {
  if (w.paused_at >= 0) {
    w.started += clock_() - w.paused_at;
    w.paused_at = -1;
  }
  return clock_() - w.started;
}

void StopWatches::print_elapsed(const std::string& label, const std::string& id) {
  auto it = watches_.find(id);
  if (it == watches_.end()) {
    console_.line("STOPWATCH: error");
    return;
  }
  console_.line(label + " (" + id + "):" + Value(elapsed(it->second)).to_text());
}

void StopWatches::stop(const std::string& id) {
  std::string key = id.empty() ? last_ : id;
  print_elapsed("TIMER STOPWATCH", key);
  watches_.erase(key);
}

void StopWatches::show(const std::string& id) { print_elapsed("TIMER STOPWATCH", id); }

void StopWatches::reset(const std::string& id) {
  print_elapsed("TIMER STOPWATCH RESET", id);
  if (auto it = watches_.find(id); it != watches_.end()) it->second = Watch{clock_(), -1};
}

void StopWatches::pause(const std::string& id) {
  if (auto it = watches_.find(id); it != watches_.end() && it->second.paused_at < 0)
    it->second.paused_at = clock_();
}

void StopWatches::resume(const std::string& id) {
  if (auto it = watches_.find(id); it != watches_.end()) elapsed(it->second);
}

}  // namespace gq
