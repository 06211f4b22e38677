// The arena's state as other requests report it.
#pragma once

#include <cstdint>

#include "core/value.h"
#include "server/accounts.h"
#include "server/context.h"

namespace gq::server {

// `arenaGame`, `arenaGameAP` and `arenaEnemyGameAP` of the ten slots, after
// judging the account's matches that are due.
void write_arena_slots(Context& ctx, Account& a, Value& reply);
// Starts a new arena week in `arenaWins` when the week has changed.
void refresh_arena_week(Account& a, int64_t now);

}  // namespace gq::server
