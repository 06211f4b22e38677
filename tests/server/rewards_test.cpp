// Games and rewards: lives, the prize of a game, the repeat-safe token, and
// claims that are not due.
#include "core/json.h"
#include "game_counters.h"
#include "server/rules.h"
#include "test_client.h"

namespace gq::server::test {
namespace {

class server_rewards : public ServerTest {
 protected:
  // A selection of the first topic at difficulty 1.
  static Value selection() {
    Value opt = Value::table();
    for (int t = 1; t <= 296; ++t) opt.push(t == 1 ? 1 : 0);
    return opt;
  }
  Value start(const Player& p, int mode, Value token) {
    return send("startgame", p, Value::record({{"opt", selection()}, {"mode", mode}}), token);
  }
  static Value counters(int answered, int right) {
    return gq::test::game_counters(answered, right);
  }
  Value finish(const Player& p, const Value& started, Value prize, int xp, Value token) {
    return send("finishgame", p,
                Value::record({{"code", started["code"]},
                               {"hintUsed", 0},
                               {"gameAchiev", counters(10, 8)},
                               {"gameBonus", prize},
                               {"gameXP", xp},
                               {"gameQuest", 0},
                               {"myXPnow", 0},
                               {"arenaRun", "NO"}}),
                token);
  }
};

TEST_F(server_rewards, StartgameChargesLivesAndAResendIsAnsweredOnce) {
  Player p = register_player();
  Value first = start(p, 2, "17000000001234");
  ASSERT_EQ(first["answer"].as_string(), "OK") << first["reason"].as_string();
  EXPECT_EQ(first["bonus"].len(), 25);
  EXPECT_GE(first["bonusIndex"].as_int(), 1);
  EXPECT_LE(first["bonusIndex"].as_int(), 25);
  EXPECT_EQ(first["lifeTime"].as_int(), 2 * 900);  // 25 questions cost two lives

  Value again = start(p, 2, "17000000001234");
  EXPECT_EQ(again["answer"].as_string(), "OK");
  EXPECT_EQ(again["bonus"][1], first["bonus"][1]);
  EXPECT_EQ(again["code"], first["code"]);
  EXPECT_EQ(send("load", p)["lifeTime"].as_int(), 2 * 900);

  // A token of 0 is never taken for a resend: each such request is applied.
  start(p, 1, 0);
  start(p, 1, 0);
  EXPECT_EQ(send("load", p)["lifeTime"].as_int(), 4 * 900);
  // One life left: a game of 25 questions is refused.
  Value refused = start(p, 2, 0);
  EXPECT_EQ(refused["answer"].as_string(), "BAD_CONDITION");
  EXPECT_EQ(refused["reason"].as_string(), "NO_LIVES");
  // Lives come back, one every 900 s.
  server->clock().advance_ms(900 * 1000);
  EXPECT_EQ(start(p, 2, 0)["answer"].as_string(), "OK");
}

TEST_F(server_rewards, AResendIsAnsweredAgainForAWeekOnly) {
  Player p = register_player();
  Value first = start(p, 1, "17000000004321");
  ASSERT_EQ(first["answer"].as_string(), "OK") << first["reason"].as_string();
  server->clock().advance_ms((7 * 86400 - 1) * int64_t{1000});
  EXPECT_EQ(start(p, 1, "17000000004321")["code"], first["code"]);
  EXPECT_TRUE(server->request_log().back().replayed);
  server->clock().advance_ms(2000);
  Value later = start(p, 1, "17000000004321");
  ASSERT_EQ(later["answer"].as_string(), "OK") << later["reason"].as_string();
  EXPECT_FALSE(server->request_log().back().replayed);
  EXPECT_NE(later["code"], first["code"]);
  // The request applied again is remembered in its turn.
  EXPECT_EQ(start(p, 1, "17000000004321")["code"], later["code"]);
}

// The seeded draws go to the requests in the order they write: a load that
// changes nothing takes none.
TEST_F(server_rewards, LoadsThatChangeNothingTakeNoDraws) {
  auto prizes = [&](int loads) {
    Player p = register_player();
    send("load", p);  // the first of the day writes its bonus
    for (int i = 0; i < loads; ++i) send("load", p);
    return json::encode_wire(start(p, 1, 0)["bonus"]);
  };
  const std::string without = prizes(0);
  TearDown();
  SetUp();
  EXPECT_EQ(prizes(3), without);
}

TEST_F(server_rewards, FinishgameCreditsThePrizeOnce) {
  Player p = register_player();
  Value started = start(p, 1, "17000000000001");
  ASSERT_EQ(started["answer"].as_string(), "OK");
  Value prize = started["bonus"][started["bonusIndex"].as_int()];
  Value before = send("load", p);

  Value done = finish(p, started, prize, 30, "17000000000002");
  ASSERT_EQ(done["answer"].as_string(), "OK") << done["reason"].as_string();
  char kind = prize.as_string()[0];
  int64_t amount = std::stoll(prize.as_string().substr(1));
  int64_t xp = 30 + (kind == 'X' ? amount : 0);
  EXPECT_EQ(done["xp"].as_int(), before["xp"].as_int() + xp);
  EXPECT_EQ(done["bestScore"].as_int(), 30);
  EXPECT_EQ(at(done, "achiev", 1), 10);
  EXPECT_EQ(at(done, "achiev", 2), 8);
  EXPECT_EQ(at(done, "achiev", 5), 1);
  EXPECT_EQ(at(done, "achievLevel", 1), 1);  // 10 answers reach the first level
  if (kind == 'H') {
    EXPECT_EQ(done["hint"].as_int(), before["hint"].as_int() + amount);
  }
  if (kind == 'T') {
    EXPECT_EQ(done["treasure"].as_int(), before["treasure"].as_int() + amount);
  }
  if (kind == 'L') {
    EXPECT_EQ(done["life"].as_int(), before["life"].as_int() + amount);
  }
  EXPECT_TRUE(done["rank"].is_table());
  EXPECT_EQ(at(done, "rank", 1), 1);

  // The resend gets the same reply; a new request for the same game is refused.
  Value resend = finish(p, started, prize, 30, "17000000000002");
  EXPECT_EQ(resend["xp"].as_int(), done["xp"].as_int());
  Value twice = finish(p, started, prize, 30, "17000000000003");
  EXPECT_EQ(twice["answer"].as_string(), "BAD_CONDITION");
  EXPECT_EQ(twice["reason"].as_string(), "NO_GAME");
  EXPECT_EQ(send("load", p)["xp"].as_int(), done["xp"].as_int());
}

TEST_F(server_rewards, FinishgameChecksWhatTheClientComputed) {
  Player p = register_player();
  Value started = start(p, 1, "17000000000011");
  int64_t index = started["bonusIndex"].as_int();
  std::string other;
  for (int64_t i = 1; i <= 25 && other.empty(); ++i) {
    if (started["bonus"][i] != started["bonus"][index]) other = started["bonus"][i].as_string();
  }
  ASSERT_FALSE(other.empty());
  struct Case {
    Value prize;
    int xp;
    const char* reason;
  } cases[] = {
      {other, 10, "PRIZE_NOT_WON"},
      {0, 1000000, "XP_OUT_OF_BOUNDS"},
  };
  for (const Case& c : cases) {
    Value reply = finish(p, started, c.prize, c.xp, 0);
    EXPECT_EQ(reply["answer"].as_string(), "BAD_CONDITION");
    EXPECT_EQ(reply["reason"].as_string(), c.reason);
  }
  // Without a prize the game still closes.
  EXPECT_EQ(finish(p, started, false, 10, 0)["answer"].as_string(), "OK");
}

TEST_F(server_rewards, EveryValueTheClientComputesIsBounded) {
  Player p = register_player();
  Value started = start(p, 1, 0);
  const Value won = started["bonus"][started["bonusIndex"].as_int()];
  std::string other;
  for (int64_t i = 1; i <= 25 && other.empty(); ++i)
    if (started["bonus"][i] != won) other = started["bonus"][i].as_string();
  ASSERT_FALSE(other.empty());
  // A game of 10 questions at level 1 on one topic at difficulty 1.
  auto game = [&](std::initializer_list<std::pair<Key, Value>> forged) {
    Value fields = Value::record({{"code", started["code"]},
                                  {"hintUsed", 0},
                                  {"gameAchiev", counters(10, 8)},
                                  {"gameBonus", won},
                                  {"gameXP", 30},
                                  {"gameQuest", 0}});
    for (const auto& [k, v] : forged) fields.set(k, v);
    return fields;
  };
  Value too_long = counters(10, 8);
  too_long.push(0);
  Value negative = counters(10, 8);
  negative.set(12, -1);
  Value groups = counters(10, 8);
  groups.set(10, 1);  // nine right answers in the topic groups, of eight
  struct Case {
    const char* what;
    Value fields;
    const char* reason;
  } cases[] = {
      {"XP below 0", game({{"gameXP", -1}}), "XP_OUT_OF_BOUNDS"},
      {"XP above the game's bound", game({{"gameXP", 101}}), "XP_OUT_OF_BOUNDS"},
      {"more hints than three a question", game({{"hintUsed", 31}}), "HINTS_OUT_OF_BOUNDS"},
      {"more hints than owned", game({{"hintUsed", 11}}), "HINTS_NOT_OWNED"},
      {"hints below 0", game({{"hintUsed", -2}}), "HINTS_OUT_OF_BOUNDS"},
      {"more answers than questions", game({{"gameAchiev", counters(11, 8)}}),
       "COUNTERS_OUT_OF_BOUNDS"},
      {"more right than answered", game({{"gameAchiev", counters(5, 6)}}),
       "COUNTERS_OUT_OF_BOUNDS"},
      {"a counter below 0", game({{"gameAchiev", negative}}), "COUNTERS_OUT_OF_BOUNDS"},
      {"more counters than achievements", game({{"gameAchiev", too_long}}),
       "COUNTERS_OUT_OF_BOUNDS"},
      {"topic groups beyond the right answers", game({{"gameAchiev", groups}}),
       "COUNTERS_OUT_OF_BOUNDS"},
      {"more quest answers than right", game({{"gameQuest", 9}}), "QUEST_OUT_OF_BOUNDS"},
      {"a prize of another cell", game({{"gameBonus", other}}), "PRIZE_NOT_WON"},
      {"a prize as a number", game({{"gameBonus", 5}}), "PRIZE_NOT_WON"},
      {"another game's code", game({{"code", started["code"].as_int() + 1}}), "NO_GAME"},
  };
  const Value before = send("load", p);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Value reply = send("finishgame", p, c.fields);
    EXPECT_EQ(reply["answer"].as_string(), "BAD_CONDITION");
    EXPECT_EQ(reply["reason"].as_string(), c.reason);
  }
  // Nothing was credited, and the game closes with sound values.
  EXPECT_EQ(send("load", p)["xp"], before["xp"]);
  EXPECT_EQ(send("finishgame", p, game({}))["answer"].as_string(), "OK");

  // The treasure game's stake: at most 31 pair gains of the account's measure.
  server->update_account(p.id, Value::record({{"treasure", 300}}));
  const Value account = send("load", p);
  const int64_t gain = treasure_gain(account["maxXp"].as_int(), account["medal"].as_int());
  for (int64_t stake : {int64_t{-1}, 31 * gain + 1}) {
    Value reply = send("treasure", p, Value::record({{"gameXP", stake}, {"maxXp", 99}}));
    EXPECT_EQ(reply["reason"].as_string(), "XP_OUT_OF_BOUNDS") << stake;
  }
  Value paid = send("treasure", p, Value::record({{"gameXP", 31 * gain}, {"maxXp", 99}}));
  ASSERT_EQ(paid["answer"].as_string(), "OK") << paid["reason"].as_string();
  EXPECT_EQ(paid["bonusXP"].as_int(), 31 * gain);
  // The 100 points paid; the grid's prize is credited at once.
  const std::string prize = paid["bonus"][paid["bonusIndex"].as_int()].as_string();
  EXPECT_EQ(paid["treasure"].as_int(), 200 + (prize[0] == 'T' ? std::stoll(prize.substr(1)) : 0));
}

// The client sends its figures as JSON numbers: a text that holds one is a
// bad field, never credited.
TEST_F(server_rewards, AFigureOfTheWrongTypeIsABadRequest) {
  Player p = register_player();
  Value started = start(p, 1, 0);
  Value texted = counters(10, 8);
  texted.set(2, "8");
  struct Case {
    const char* field;
    Value value;
  } cases[] = {
      {"gameXP", "100"},       {"gameXP", "1e2"},   {"gameXP", " 0x10"},
      {"gameXP", true},        {"hintUsed", "0"},   {"gameQuest", "0"},
      {"gameAchiev", texted},
  };
  const Value before = send("load", p);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + json::encode_wire(c.value));
    Value fields = Value::record({{"code", started["code"]}, {"gameXP", 30}, {"gameBonus", 0}});
    fields.set(c.field, c.value);
    Value reply = send("finishgame", p, fields);
    EXPECT_EQ(reply["answer"].as_string(), "BAD_REQUEST");
    EXPECT_EQ(reply["reason"].as_string(), std::string("field ") + c.field);
  }
  server->update_account(p.id, Value::record({{"hint", 500}}));
  Value exchanged = send("exchange", p,
                         Value::record({{"exchangeFrom", "hint"},
                                        {"exchangeTo", "chest"},
                                        {"exchangeVal", "250"}}));
  EXPECT_EQ(exchanged["answer"].as_string(), "BAD_REQUEST");
  EXPECT_EQ(send("load", p)["xp"], before["xp"]);
  EXPECT_EQ(finish(p, started, 0, 30, 0)["answer"].as_string(), "OK");
}

TEST_F(server_rewards, AResentClaimGetsItsFirstReplyAndNoSecondPrize) {
  Player p = register_player();
  server->update_account(
      p.id, Value::record({{"level", 8}, {"xp", 2800}, {"quest", Value::list({1, 25, 25})}}));
  for (const char* claim : {"bonus", "quest"}) {
    SCOPED_TRACE(claim);
    Value first = send(claim, p, Value::record({{"maxXp", 0}}), "17000000000401");
    ASSERT_EQ(first["answer"].as_string(), "OK") << first["reason"].as_string();
    const Value after = send("load", p);
    Value again = send(claim, p, Value::record({{"maxXp", 0}}), "17000000000401");
    EXPECT_EQ(again["bonusIndex"], first["bonusIndex"]);
    EXPECT_EQ(again["bonus"][first["bonusIndex"].as_int()],
              first["bonus"][first["bonusIndex"].as_int()]);
    const Value now = send("load", p);
    for (const char* total : {"xp", "life", "hint", "treasure", "unlockKey"})
      EXPECT_EQ(now[total], after[total]) << total;
    // A new claim is not due.
    Value next = send(claim, p, Value::record({{"maxXp", 0}}), "17000000000402");
    EXPECT_EQ(next["answer"].as_string(), "BAD_CONDITION");
  }
}

TEST_F(server_rewards, ExchangeOutsideTheOffersOrTheBalanceIsRefused) {
  Player p = register_player();
  struct Case {
    const char* from;
    const char* to;
    int pays;
    const char* reason;
  } cases[] = {
      {"hint", "heart_plus", 10, "NO_SUCH_OFFER"},
      {"hint", "hint", 375, "NO_SUCH_OFFER"},
      {"chest", "hint", 25, "NO_SUCH_OFFER"},
      {"hint", "heart_plus", 375, "NOT_ENOUGH_TO_EXCHANGE"},
      {"heart_plus", "chest", 25, "NOT_ENOUGH_TO_EXCHANGE"},
  };
  for (const Case& c : cases) {
    Value reply = send("exchange", p,
                       Value::record({{"exchangeFrom", c.from},
                                      {"exchangeTo", c.to},
                                      {"exchangeVal", c.pays},
                                      {"exchangeValTo", 1000}}));
    EXPECT_EQ(reply["answer"].as_string(), "BAD_CONDITION") << c.from << c.pays;
    EXPECT_EQ(reply["reason"].as_string(), c.reason) << c.from << c.pays;
  }
}

TEST_F(server_rewards, ClaimsAreCreditedWhenDueAndRefusedOtherwise) {
  Player p = register_player();
  struct Case {
    const char* request;
    const char* reason;
  } refused[] = {
      {"quest", "LEVEL_TOO_LOW"},
      {"questxp", "LEVEL_TOO_LOW"},
      {"questitem", "LEVEL_TOO_LOW"},
      {"puzzle", "PUZZLE_NOT_DONE"},
      {"treasure", "NOT_ENOUGH_CHEST_POINTS"},
  };
  for (const Case& c : refused) {
    Value reply = send(c.request, p, Value::record({{"gameXP", 0}, {"maxXp", 0}}));
    EXPECT_EQ(reply["answer"].as_string(), "BAD_CONDITION") << c.request;
    EXPECT_EQ(reply["reason"].as_string(), c.reason) << c.request;
  }

  Value life = send("bonuslife", p, Value::table(), "17000000000024");
  ASSERT_EQ(life["answer"].as_string(), "OK");
  std::string won = life["bonus"][life["bonusIndex"].as_int()].as_string();
  EXPECT_EQ(won[0], 'L');
  EXPECT_EQ(life["life"].as_int(), std::stoll(won.substr(1)));
  EXPECT_EQ(send("bonuslife", p)["reason"].as_string(), "BONUS_LIFE_NOT_DUE");

  // One timed bonus is ready for a new account.
  Value bonus = send("bonus", p, Value::table(), "17000000000021");
  ASSERT_EQ(bonus["answer"].as_string(), "OK") << bonus["reason"].as_string();
  EXPECT_EQ(bonus["bonus"].len(), 25);
  EXPECT_EQ(bonus["bonusXP"].as_int(), 25);
  EXPECT_GE(bonus["xp"].as_int(), 25);
  EXPECT_EQ(bonus["bonusTime"].as_int(), 480 * 60);
  Value early = send("bonus", p, Value::table(), "17000000000022");
  EXPECT_EQ(early["reason"].as_string(), "BONUS_NOT_DUE");
  server->clock().advance_ms(480 * 60 * 1000);
  EXPECT_EQ(send("bonus", p, Value::table(), "17000000000023")["answer"].as_string(), "OK");
}

TEST_F(server_rewards, UnlockFollowsTheRulesOfTheUnlockTable) {
  Player p = register_player();
  auto unlock = [&](int topic, int dif) {
    Value reply =
        send("unlock", p, Value::record({{"unlockTopic", topic}, {"unlockTopicDif", dif}}));
    return reply["answer"].as_string() == "OK" ? std::string("OK") : reply["reason"].as_string();
  };
  EXPECT_EQ(unlock(1, 2), "NO_KEY");
  struct Case {
    int level, keys;
    Value unlocked;  // topics 1 to 7
    int topic, difficulty;
    const char* answer;
  };
  const Value four = Value::list({1, 1, 1, 1, 0, 0, 0});
  const Case cases[] = {
      {2, 1, four, 5, 1, "LEVEL_TOO_LOW"},
      {2, 3, four, 5, 1, "OK"},  // more than two keys open any level
      {5, 1, four, 5, 1, "OK"},
      {9, 1, four, 6, 1, "PREREQUISITE_LOCKED"},
      {9, 1, Value::list({1, 1, 1, 1, 1, 0, 0}), 6, 1, "OK"},
      {2, 1, four, 7, 1, "LEVEL_TOO_LOW"},
      {3, 1, four, 7, 1, "OK"},
      {9, 1, Value::list({2, 1, 1, 1, 0, 0, 1}), 7, 2, "PREREQUISITE_LOCKED"},
      {9, 1, Value::list({2, 2, 1, 1, 0, 0, 1}), 7, 2, "OK"},
      {9, 1, four, 1, 3, "WRONG_DIFFICULTY"},
      {9, 1, four, 1, 2, "OK"},
      {9, 1, four, 8, 1, "NO_UNLOCK_RULE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.topic) + " at " + std::to_string(c.difficulty));
    Value unlocked = Value::table();
    for (int t = 1; t <= 296; ++t) unlocked.push(t <= 7 ? c.unlocked[t] : Value(0));
    server->update_account(
        p.id, Value::record({{"level", c.level}, {"unlockKey", c.keys}, {"unlock", unlocked}}));
    EXPECT_EQ(unlock(c.topic, c.difficulty), c.answer);
    Value after = send("load", p);
    const bool done = std::string(c.answer) == "OK";
    EXPECT_EQ(at(after, "unlock", c.topic), c.unlocked[c.topic].as_int() + (done ? 1 : 0));
    EXPECT_EQ(after["unlockKey"].as_int(), c.keys - (done ? 1 : 0));
  }
}

}  // namespace
}  // namespace gq::server::test
