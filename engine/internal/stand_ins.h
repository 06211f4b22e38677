// The desktop stand-ins of the platform services.
#pragma once

#include <string>

#include "engine/display.h"
#include "engine/fakes.h"
#include "engine/files.h"
#include "engine/internal/processes.h"
#include "engine/services.h"
#include "engine/timers.h"

namespace gq::engine {

struct StandInParts {
  Stage& stage;
  Timers& timers;
  Post post;
  Processes& processes;
  Documents& documents;
  std::string speech_program;   // found on PATH
  std::string browser_program;  // found on PATH
};

Services desktop_services(const StandInParts& parts);

}  // namespace gq::engine
