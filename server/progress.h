// The account record and the rules that change it: the starting state, XP
// and levels, prizes, lives, achievements, medals, quests and the puzzle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/value.h"
#include "server/accounts.h"
#include "server/rules.h"

namespace gq::server {

// The record of a new account: level 1, five lives, a few hints, the four
// first topics unlocked at difficulty 1, one timed bonus ready.
Value new_account_state(int64_t now, Random& rng);

// Fields of the record in the reply form: every public field, with the
// countdowns as seconds from now. Private fields begin with "_".
void write_account_fields(const Account& a, int64_t now, Value& reply);
// The countdown fields that travel as seconds from now.
const std::vector<std::string>& countdown_fields();

// A whole-number field, and a list of whole numbers.
int64_t num(const Account& a, const char* key);
void set_num(Account& a, const char* key, int64_t v);
int64_t list_num(const Account& a, const char* key, int64_t index);
void set_list_num(Account& a, const char* key, int64_t index, int64_t v);

// XP: levels follow; each level gained gives a key and a puzzle piece.
void credit_xp(Account& a, int64_t xp, Random& rng);
// A prize code's content; X is XP. Counts towards the item quest.
void credit_prize(Account& a, const Prize& p, Random& rng);
void add_puzzle_pieces(Account& a, int64_t n, Random& rng);

// Achievement counters, levels and medals (levels plus 5 per puzzle done).
void add_achievement(Account& a, int index, int64_t n);
void recount_achievements(Account& a);

// Lives: regenerating first, then bonus lives. Refuses when too few.
void spend_lives(Account& a, int64_t n, int64_t now);

// 25 prize codes for a gift grid and the position (from 1) of the one won.
struct Grid {
  Value codes;
  int64_t index;
  Prize prize;
};
enum class GridKind { Mixed, Lives };
Grid draw_grid(const Account& a, GridKind kind, Random& rng);

// The maximum score of one answer's base: the level plus the difficulty
// factors of the given topics (difficulty per topic, 0 = not in the game).
double max_score(const Account& a, const std::vector<int64_t>& difficulty_by_topic);
std::vector<int64_t> unlocked_topics(const Account& a);

// A new daily quest, and a new item quest of a random kind.
void new_daily_quest(Account& a, Random& rng);
void new_item_quest(Account& a, Random& rng);

// A fresh `code`, the number that names the game a `finishgame` closes.
int64_t new_code(Random& rng);

}  // namespace gq::server
