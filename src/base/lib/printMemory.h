// The console's memory and frame probes of the running engine.
#pragma once

#include <optional>

namespace gq {

// "Memory: " + the decoded pictures in MB, again every interval ms when given.
void _print_memory(std::optional<double> interval_ms = {});
// "GC : " + the resident memory in KB, again every interval ms when given.
void _print_gc(std::optional<double> interval_ms = {});
// "fps: " + the frames drawn in the last second, once a second.
void _print_fps();

}  // namespace gq
