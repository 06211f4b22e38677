// The channel of every error report: reports go to the server as the
// request `track`, and an error that escapes any callback of the engine is
// reported and swallowed, so the app goes on with the next event.
#pragma once

namespace gq::engine {
class Engine;
}

namespace gq::base::track {

// Installs the sender of the reports and the engine's error handler.
void install(engine::Engine& engine);

}  // namespace gq::base::track
