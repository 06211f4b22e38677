// Games and rewards: lives, the prize of a game, the repeat-safe token, and
// claims that are not due.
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
    Value c = Value::table();
    for (int i = 1; i <= 17; ++i) c.push(0);
    c.set(1, answered);
    c.set(2, right);
    c.set(9, right);
    return c;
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

TEST_F(server_rewards, UnlockSpendsAKeyOnTheNextDifficulty) {
  Player p = register_player();
  auto unlock = [&](int topic, int dif) {
    return send("unlock", p, Value::record({{"unlockTopic", topic}, {"unlockTopicDif", dif}}));
  };
  EXPECT_EQ(unlock(5, 1)["reason"].as_string(), "NO_KEY");
  // The daily bonus of day 14 is a key; here a level-up gives one: finish
  // games until level 2.
  Value load = send("load", p);
  while (load["level"].as_int() < 2) {
    Value started = start(p, 1, 0);
    Value done = finish(p, started, false, 30, 0);
    ASSERT_EQ(done["answer"].as_string(), "OK");
    load = done;
    server->clock().advance_ms(900 * 1000);
  }
  EXPECT_EQ(load["unlockKey"].as_int(), 1);
  EXPECT_EQ(unlock(5, 2)["reason"].as_string(), "WRONG_DIFFICULTY");
  Value done = unlock(5, 1);
  ASSERT_EQ(done["answer"].as_string(), "OK");
  EXPECT_EQ(at(done, "unlock", 5), 1);
  EXPECT_EQ(done["unlockKey"].as_int(), 0);
}

}  // namespace
}  // namespace gq::server::test
