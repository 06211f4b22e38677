#include "base/track.h"

#include "base/function/connect.h"
#include "base/report.h"
#include "base/state.h"
#include "engine/engine.h"

namespace gq::base::track {

void install(engine::Engine& engine) {
  _track_sender = [] { function::connect::send("track"); };
  engine.set_error_handler([](const std::string& trace) { report_error(trace); });
}

}  // namespace gq::base::track
