// One reset for the whole app: the globals of the game, the toolkit and the
// server client.
#pragma once

namespace gq {

// Gives a fresh app, as before start-up: tests call it first.
void reset_app();

}  // namespace gq
