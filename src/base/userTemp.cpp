#include "base/userTemp.h"

#include <string_view>

namespace gq::base::userTemp {
namespace {

// The profile being shown: 0 in every field but these.
Value profile_defaults() {
  static constexpr std::string_view kZeroFields[] = {
      "id",
      "addFriend",
      "level",
      "medals",
      "views",
      "isFriend",
      "xp",
      "bestScore",
      "xpRankDay",
      "xpRankMonth",
      "xpRankYear",
      "xpRankBestDay",
      "xpRankBestMonth",
      "xpRankBestYear",
      "xpDateBestDay",
      "xpDateBestMonth",
      "xpDateBestYear",
      "xpRankBestPos",
      "xpDateBestPos",
      "rankNowTotal",
      "rankNowYear",
      "rankNowMonth",
      "rankNowDay",
      "rankNowBestScore",
      "rankNowArena",
      "totalQuestions",
      "profileFavorite",
      "rankLast_year",
      "rankLast_month",
      "rankLast_day",
      "rankLastBest_year",
      "rankLastBest_month",
      "rankLastBest_day",
      "arenaWins",
      "rankLast_arena",
      "rankLastBest_arena",
      "myRankLast_arena",
      "myRankLastBest_arena",
      "bonusX",
      "bonusXdate",
      "bonusH",
      "bonusHdate",
      "bonusL",
      "bonusLdate",
      "bonusT",
      "bonusTdate",
      "profileJoin",
      "profileJoinNew",
  };
  Value profile = Value::record({{"name", ""}, {"country", ""}, {"favorite", Value::table()}});
  for (std::string_view field : kZeroFields) profile.set(field, 0);
  return profile;
}

}  // namespace

Value defaults(int64_t now) {
  // `running`, `arenaAnsI`, `report` and `reportLoading` start absent.
  return Value::record({
      {"id", ""},
      {"password", ""},
      {"serverVersion", "0"},
      {"ads_chance", 1},
      {"bonus_count", 3},
      {"bonus_timer", 480},
      {"customInt", Value::table()},
      {"restriction", Value::table()},
      {"restricted", false},
      {"review", false},
      {"isRewarded", false},
      {"blockReward", now - 100},
      {"bannerShown", false},
      {"changePaid", "NO"},
      {"maxXp", 0},
      {"unlockTopic", 0},
      {"unlockTopicDif", 0},
      {"exchangeFrom", ""},
      {"exchangeTo", ""},
      {"exchangeVal", 0},
      {"trackTitle", ""},
      {"track", ""},
      {"trackValue", 0},
      {"contact", Value::table()},
      {"setting", Value::table()},
      {"loggedGameCenter", false},
      {"arenaRank", Value::list({0, 0, 0, 0})},
      {"arenaRun", false},
      {"arenaContinue", 0},
      {"arenaLog", Value::table()},
      {"arenaLogTime", 0},
      {"profile", profile_defaults()},
      {"friendName", ""},
      {"friendCountry", ""},
      {"friendLevel", 0},
      {"friendMode", ""},
      {"top", ""},
      {"topReset", 0},
      {"topUpdate", 0},
      {"topAfterGame", false},
      {"topIndex", 0},
      {"topTitle", ""},
      {"topXp", Value::table()},
      {"historyLast", 0},
      {"topBonusSelected", ""},
      {"topPlayer", Value::table()},
      {"topWorld", Value::table()},
      {"topCountry", Value::table()},
      {"topTreasure", Value::table()},
      {"topHint", Value::table()},
      {"topLife", Value::table()},
      {"topHistory", Value::table()},
      {"newOptions", false},
  });
}

}  // namespace gq::base::userTemp
