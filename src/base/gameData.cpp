#include "base/gameData.h"

#include "base/function/gameFx.h"
#include "base/lib/string.h"
#include "base/state.h"

namespace gq::base::gameData {
namespace {

// The list under the name; a saved value that is no table becomes an empty list.
Value list_of(const Value& record, const char* name) {
  Value list = record[name];
  if (!list.is_table()) {
    list = Value::table();
    record.set(name, list);
  }
  return list;
}

// Cuts the list to size from its end, or pads it with 0.
void fit(const Value& list, int64_t size) {
  while (list.len() > size) list.set(list.len(), Value());
  while (list.len() < size) list.push(0);
}

}  // namespace

Value defaults() {
  return Value::record({
      {"questionMax", Value::list({10, 25, 50, 75, 100})},
      {"lock_questions", Value::list({0, 5, 15, 25, 35})},
      {"score_difficulty_current", Value::list({1, 1.25, 1.5, 2})},
      {"score_difficulty_overall", Value::list({1, 1.25, 1.5, 2})},
      {"score_timer_constant", 0.7},
      {"score_timer_constant_expert", 0.5},
      {"bonus_per_medal", 0.25},
      {"total_achiev", 0},
      {"achiev_index", Value::table()},
  });
}

void set() {
  Value game_data = _d["gameData"];
  Value user = _d["user"];
  Value ach = _d["ach"];
  int64_t achievements = ach.len();
  int64_t topics = _d["arr"].len();

  game_data.set("total_achiev", achievements);

  struct Sizing {
    const char* list;
    int64_t size;
    int fill;
  };
  const Sizing sizings[] = {
      {"friendList", 10, 0},
      {"achiev", achievements, 0},
      {"achievLevel", achievements, 0},
      {"achievNow", achievements, 0},
      {"achievNext", achievements, 0},
      {"unlock", topics, 0},
      {"selected_topic", topics, 0},
      {"topic_frequence", topics, 3},
      {"rank", 6, 0},
      {"rankBefore", 6, 0},
      {"rankDate", 6, 0},
      {"rankXp", 7, 0},
      {"quest", 3, 0},
      {"questXp", 2, 0},
      {"questItem", 3, 0},
      {"puzzle", 43, 0},
      {"puzzleVisible", 42, 0},
      {"statistics", 5, 0},
  };
  for (const Sizing& s : sizings) _make_tab(list_of(user, s.list), s.size, s.fill);

  fit(list_of(user, "selected_topic"), topics);
  for (const char* name : {"achiev", "achievLevel", "achievNext", "achievNow"})
    fit(list_of(user, name), achievements);

  Value index = Value::table();
  for (int64_t a = 1; a <= achievements; ++a) {
    Value counted = ach[a]["tc"];
    for (int64_t i = 1; i <= counted.len(); ++i)
      if (counted[i].is_number()) index.set(counted[i].as_number(), a);
  }
  game_data.set("achiev_index", index);

  _game::maxScore();
}

}  // namespace gq::base::gameData
