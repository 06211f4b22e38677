#include "base/lib/timer.h"

#include <memory>
#include <utility>
#include <vector>

#include "base/lib/registry.h"
#include "base/state.h"

namespace gq {
namespace {

TimerRegistry& timers() { return _toolkit.timers; }

Key take_timer_id(const Key& id) {
  if (!(id.is_string() && id.string().empty())) return id;
  auto all = timers().groups.find("ALL");
  for (;;) {
    Key k(timers().next_id++);
    if (all == timers().groups.end() || !all->second.count(k)) return k;
  }
}

TimerId* find_timer(const std::string& group, const Key& id) {
  auto g = timers().groups.find(group);
  if (g == timers().groups.end()) return nullptr;
  auto t = g->second.find(id);
  return t == g->second.end() ? nullptr : &t->second;
}

void cancel_group(std::map<Key, TimerId>& group) {
  for (auto& [id, timer] : group) timer_cancel(timer);
}

}  // namespace

void _timer(const std::string& group, const Key& given_id, double ms, std::function<void()> fn,
            int count) {
  const Key id = take_timer_id(given_id);
  auto& filed = timers().groups[group];
  if (auto old = filed.find(id); old != filed.end()) timer_cancel(old->second);
  filed[id] = timer_start(ms, count, std::move(fn));
  timers().last = ElementRef(group, id);
}

bool _timer_exist(const std::string& group, const Key& id) {
  return find_timer(group, id) != nullptr;
}

void _timer_end() {
  for (auto it = timers().groups.begin(); it != timers().groups.end();) {
    if (it->first == "ALL") {
      ++it;
      continue;
    }
    cancel_group(it->second);
    it = timers().groups.erase(it);
  }
  timers().next_id = 1;
}

void _timer_end(const std::string& group) {
  auto g = timers().groups.find(group);
  if (g == timers().groups.end()) return;
  cancel_group(g->second);
  timers().groups.erase(g);
}

void _timer_end(const std::string& group, const Key& id) {
  auto g = timers().groups.find(group);
  if (g == timers().groups.end()) return;
  auto t = g->second.find(id);
  if (t == g->second.end()) return;
  timer_cancel(t->second);
  g->second.erase(t);
}

void _timer_pause(const std::string& group, const Key& id) {
  if (TimerId* t = find_timer(group, id)) timer_pause(*t);
}

void _timer_pause() {
  if (const auto& last = timers().last) _timer_pause(last->first, last->second);
}

void _timer_resume(const std::string& group, const Key& id) {
  if (TimerId* t = find_timer(group, id)) timer_resume(*t);
}

void _timer_resume() {
  if (const auto& last = timers().last) _timer_resume(last->first, last->second);
}

void _timer_print() {
  print("-- PRINT TIMER START --");
  for (const auto& [group, filed] : timers().groups)
    for (const auto& [id, timer] : filed) print("TIMER:" + group + " --> " + id_text(id));
}

}  // namespace gq
