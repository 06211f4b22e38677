// One reset for the whole app: every global of the game and of the toolkit.
#pragma once

namespace gq {

// Gives a fresh app, as before start-up: tests call it first.
void reset_app();

}  // namespace gq
