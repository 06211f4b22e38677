// The launch screen: the logo, the tracking-permission question, the advert
// networks and analytics, and the routing of a new or known player, with
// the offer to resume work that a restart interrupted. `startLoad` is also
// where the app returns when the account must be set up again.
#pragma once

#include <vector>

#include "engine/types.h"

namespace gq::engine {
class Engine;
}

namespace gq::scene::base::start {

// Draws the launch screen and runs the launch sequence.
void start();
// Restores the sign-in from the device record, then opens the language
// screen, the resume prompt, the account screen or the title menu.
void startLoad();
// What the language screen runs once the player has chosen: the data in
// the language, then the sign-in menu.
void languageConfirmed();
// Forgets the sign-in restores and the prompt's answer, as before start-up.
void reset();

// The pictures of the launch screen, for the engine to begin decoding as it
// starts, so that they are ready by its first frame; a screen of that many
// pixels across draws them no wider.
std::vector<engine::PictureAhead> launch_pictures(int screen_width);

// The launch screen with the back key and the on-screen keys: what its
// first frame needs of a run, before the data is rebuilt.
void show(engine::Engine& engine);
// The platform's game services, once the data is rebuilt.
void start_services();
// Both, for a run whose state is built and whose modules are filed.
void launch(engine::Engine& engine);

}  // namespace gq::scene::base::start
