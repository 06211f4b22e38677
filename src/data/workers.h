// The few threads that the data rebuild shares out: the calling thread and
// up to three helper threads, however many steps ask for them at once.
#pragma once

#include <functional>
#include <vector>

namespace gq::data::workers {

// Runs every job once, on the calling thread and on the helpers as they
// come free, and returns when all are done. The jobs must not depend on one
// another. A job that throws makes this throw, the first of them in order.
void run(const std::vector<std::function<void()>>& jobs);

}  // namespace gq::data::workers
