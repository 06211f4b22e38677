#include "base/lib/printMemory.h"

#include <memory>

#include "base/lib/timer.h"
#include "base/lib/toolkit.h"
#include "base/state.h"

namespace gq {
namespace {

// Runs the probe now and, with an interval, again every interval ms.
void repeat(const char* id, std::optional<double> interval_ms, const std::function<void()>& probe) {
  probe();
  if (interval_ms && *interval_ms > 0) _timer("ALL", id, *interval_ms, probe, 0);
}

}  // namespace

void _print_memory(std::optional<double> interval_ms) {
  repeat("print_memory", interval_ms,
         [] { _console.print_memory(static_cast<double>(toolkit_probes().picture_bytes)); });
}

void _print_gc(std::optional<double> interval_ms) {
  repeat("print_gc", interval_ms,
         [] { _console.print_gc(static_cast<double>(toolkit_probes().resident_bytes)); });
}

void _print_fps() {
  auto last = std::make_shared<long>(toolkit_probes().frames);
  _timer(
      "ALL", "print_fps", 1000,
      [last] {
        long now = toolkit_probes().frames;
        _console.print_fps(static_cast<int>(now - *last));
        *last = now;
      },
      0);
}

}  // namespace gq
