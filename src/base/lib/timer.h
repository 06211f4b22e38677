// Named timers, filed by group and id like the elements, so that a screen's
// timers end with its groups. The group "ALL" outlives `_end()`.
#pragma once

#include <functional>
#include <string>

#include "core/value.h"

namespace gq {

// Calls fn after ms and again every ms, count times in all (0: until
// ended). A timer under the same group and id is cancelled first.
void _timer(const std::string& group, const Key& id, double ms, std::function<void()> fn,
            int count = 1);
// Filed from `_timer` until ended, also after its last round.
bool _timer_exist(const std::string& group, const Key& id);
// Every group but "ALL", and the automatic ids from 1.
void _timer_end();
void _timer_end(const std::string& group);
void _timer_end(const std::string& group, const Key& id);
void _timer_pause(const std::string& group, const Key& id);
void _timer_pause();  // the last timer started
void _timer_resume(const std::string& group, const Key& id);
void _timer_resume();
void _timer_print();

}  // namespace gq
