#include "base/user.h"

namespace gq::base::user {
namespace {

Value zeros(int n) {
  Value list = Value::table();
  for (int i = 0; i < n; ++i) list.push(0);
  return list;
}

Value setting_defaults(const Value& main) {
  return Value::record({
      {"language", main["default_language"]},
      {"language_abb", main["default_language_abb"]},
      {"text_size", "normal"},
      {"distance", main["default_distance"]},
      {"button_color", "blue"},
      {"keyboard", main["default_keyboard"]},
      {"keyboard_color", "blue"},
      {"font", main["default_font"]},
      {"vibration", "on"},
      {"top", 2500},
  });
}

Value game_defaults() {
  return Value::record({
      {"running", false},
      {"connect", false},
      {"already", 0},
      {"mode", 0},
      {"question", 0},
      {"questionMax", 0},
      {"questionTotal", 0},
      {"questionRight", 0},
      {"total_questions", 0},
      {"total_questions_real", 0},
      {"selected_topic", Value::table()},
      {"selected_topic_chance", Value::table()},
      {"maxScore", 0},
      {"gameXP", 0},
      {"qstTraining", Value::table()},
      {"qstBase", Value::table()},
      {"hintUsed", 0},
      {"gameAchiev", Value::table()},
      {"gameQuest", 0},
      {"bonus", Value::table()},
      {"bonusIndex", 0},
      {"gameBonus", false},
      {"newLevel", 0},
      {"newAchievLevel", Value::table()},
      {"result", Value::table()},
      {"arenaRank", Value::table()},
      {"treasure", Value::list({Value::table(), Value::table(), Value::table()})},
      {"time", 0},
      {"code", 0},
      {"restartAttempts", -1},
      {"training", false},
  });
}

}  // namespace

Value defaults(const Value& main, int64_t now) {
  Value user = Value::record({
      // Identity and links to other services.
      {"id", ""},
      {"name", ""},
      {"password", ""},
      {"newPassword", ""},
      {"country", "no_country"},
      {"restriction", "X"},
      {"appleID", 0},
      {"loggedGameCenter", false},
      {"googleID", 0},
      {"googleLogged", false},
      {"facebookID", 0},
      {"facebookLife", 0},
      // Progress and resources.
      {"level", 0},
      {"xp", 0},
      {"xpNow", 0},
      {"xpNext", 0},
      {"maxScore", 0},
      {"xpPerTopic", 1},
      {"maxXp", 0},
      {"bestScore", 0},
      {"medal", 0},
      {"life", 0},
      {"lifeTime", 0},
      {"hint", 0},
      {"treasure", 0},
      {"unlockKey", 0},
      {"code", 0},
      {"time", 0},
      {"message", ""},
      // Countdowns.
      {"bonusTime", 0},
      {"bonusLifeTime", 0},
      {"questTime", 0},
      {"treasureTime", 0},
      {"exchangeTime", 0},
      {"arenaTimeEnd", 0},
      // Topics and questions; the per-topic lists are sized by the rebuild.
      {"unlock", Value::table()},
      {"selected_topic", Value::table()},
      {"topic_frequence", Value::table()},
      {"questions_already", Value::table()},
      // Quests, puzzle and daily bonus.
      {"quest", Value::list({1, 0, 25})},
      {"questXp", Value::list({0, 15000})},
      {"questItem", Value::list({2, 0, 20})},
      {"questAccepted", false},
      {"puzzle", Value::table()},
      {"puzzleVisible", Value::table()},
      {"puzzleCol", ""},
      {"dailyBonus", ""},
      {"dailyBonusDay", 0},
      {"dailyBonusTab", Value::list({"P1", "P1", "T25", "P1", "P2", "P1", "T50", "P1", "P1", "T25",
                                     "P1", "P2", "P1", "K1"})},
      // Achievements and rankings.
      {"achiev", Value::table()},
      {"achievLevel", Value::table()},
      {"achievNow", Value::table()},
      {"achievNext", Value::table()},
      {"rank", zeros(6)},
      {"rankBefore", Value::table()},
      {"rankDate", Value::table()},
      {"rankXp", Value::table()},
      {"statistics", zeros(6)},
      {"friendList", Value::table()},
      {"review", 1},
      // Arena.
      {"arenaGame", zeros(10)},
      {"arenaGameAP", zeros(10)},
      {"arenaEnemyGameAP", zeros(10)},
      {"arenaSave", Value::table()},
      {"arenaPosition", 0},
      {"arenaQuestions", Value::table()},
      {"arenaMyQuestions", Value::table()},
      {"arenaResult", Value::table()},
      {"arenaEnemyResult", Value::table()},
      {"arenaAP", 0},
      {"arenaEnemyAP", 0},
      {"arenaStatus", ""},
      {"arenaWinXP", 0},
      {"arenaEnemyName", ""},
      {"arenaEnemyLevel", 0},
      {"arenaEnemyCountry", ""},
      {"arenaWaiting", 1000},
      {"arenaWins", zeros(5)},
      {"arenaMatch", 0},
      {"beta", 0},
      // Adverts.
      {"ads", 1},
      {"adsTime", now},
      {"adsMiss", 0},
      {"adsAdmob_chance", 100},
      {"adsUnity_chance", 0},
      {"adsChanceHistory", ""},
      {"adsCountAdmob", 0},
      {"adsCountUnity", 0},
      {"rewardBonus", false},
      {"rewardBonusLife", false},
      // Server data.
      {"fix", Value::table()},
      {"fixVersion", 1},
      {"fixSkip", false},
      {"customInt", ""},
      // Kept for the server; the client never reads them.
      {"crash", 0},
      {"arenaEnemyID", 0},
      {"favoriteTopic", Value::table()},
      {"bestScoreChallenge", 0},
  });
  user.set("setting", setting_defaults(main));
  user.set("game", game_defaults());
  return user;
}

}  // namespace gq::base::user
