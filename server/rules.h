// The numbers of the game that the server decides: sizes, the level curve,
// achievement thresholds, lives, prize codes and the bounds of client claims.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gq::server {

inline constexpr int kTopics = 296;
inline constexpr int kAchievements = 17;
inline constexpr int kSlots = 10;
inline constexpr int kPuzzlePieces = 42;
inline constexpr int kPuzzlePictures = 36;
inline constexpr int kMaxLives = 5;
inline constexpr int64_t kLifeSeconds = 900;
inline constexpr int kArenaQuestions = 24;
inline constexpr int kArenaCodes = 25;
inline constexpr int kMaxAnswerPoints = 275;
inline constexpr int64_t kArenaSeconds = 2 * 3600;
inline constexpr int kArenaLives = 2;
inline constexpr int kBonusCount = 3;
inline constexpr int64_t kBonusMinutes = 480;
inline constexpr int kGridSize = 25;
inline constexpr std::string_view kClientVersion = "54";

// Questions and lives of a game length 1, 2 or 3.
int questions_of_mode(int mode);
int lives_of_mode(int mode);

// XP factor of a difficulty 1 to 4 (0 for others).
double difficulty_factor(int64_t difficulty);

// Total XP at which a level begins; level 1 begins at 0.
int64_t level_start(int64_t level);
int64_t level_of_xp(int64_t xp);

// Achievement counter thresholds: the level is the number reached.
int64_t achievement_level(int64_t count);
int64_t achievement_floor(int64_t level);
int64_t achievement_next(int64_t level);

// A game's XP with the medal bonus: +0.25 % a medal, up from .01, at least 1.
int64_t adjusted_xp(int64_t game_xp, int64_t medals);
// XP of one treasure pair for the account's treasure measure.
int64_t treasure_gain(int64_t max_xp, int64_t medals);
// The largest XP one answer can earn at this level and maximum score.
double answer_xp_bound(double max_score, int64_t level);

// Regenerating lives now held, from the time all are back.
int64_t regenerated_lives(int64_t life_time, int64_t now);

// A prize code: a kind letter L, T, H, K, P or X and an amount.
struct Prize {
  char kind;
  int64_t amount;
};
std::optional<Prize> parse_prize(std::string_view code);
std::string prize_code(char kind, int64_t amount);

}  // namespace gq::server
