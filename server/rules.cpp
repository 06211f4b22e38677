#include "server/rules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gq::server {

namespace {

constexpr std::array<int64_t, 14> kAchievementSteps = {
    10, 25, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 25000, 50000, 100000, 250000};

}  // namespace

int questions_of_mode(int mode) {
  switch (mode) {
    case 1:
      return 10;
    case 2:
      return 25;
    case 3:
      return 50;
  }
  return 0;
}

int lives_of_mode(int mode) { return mode >= 1 && mode <= 3 ? mode : 0; }

double difficulty_factor(int64_t difficulty) {
  switch (difficulty) {
    case 1:
      return 1;
    case 2:
      return 1.25;
    case 3:
      return 1.5;
    case 4:
      return 2;
  }
  return 0;
}

int64_t level_start(int64_t level) { return level <= 1 ? 0 : 50 * level * (level - 1); }

int64_t level_of_xp(int64_t xp) {
  int64_t level = 1;
  while (level < 1000000 && level_start(level + 1) <= xp) ++level;
  return level;
}

int64_t achievement_level(int64_t count) {
  int64_t level = 0;
  for (int64_t step : kAchievementSteps) {
    if (count >= step) ++level;
  }
  return level;
}

int64_t achievement_floor(int64_t level) {
  if (level <= 0) return 0;
  return kAchievementSteps[static_cast<size_t>(
      std::min<int64_t>(level, static_cast<int64_t>(kAchievementSteps.size())) - 1)];
}

int64_t achievement_next(int64_t level) {
  if (level < 0) level = 0;
  if (level >= static_cast<int64_t>(kAchievementSteps.size())) return kAchievementSteps.back();
  return kAchievementSteps[static_cast<size_t>(level)];
}

int64_t adjusted_xp(int64_t game_xp, int64_t medals) {
  double x = static_cast<double>(game_xp) * (1 + static_cast<double>(medals) * 0.25 / 100);
  auto out = static_cast<int64_t>(std::floor(x + 0.49 + 0.5));
  return out < 1 ? 1 : out;
}

int64_t treasure_gain(int64_t max_xp, int64_t medals) {
  double x = static_cast<double>(max_xp) * 15 * (1 + static_cast<double>(medals) * 0.25 / 100);
  return static_cast<int64_t>(std::floor(x + 0.49 + 0.5));
}

double answer_xp_bound(double max_score, int64_t level) {
  return 2 * max_score + static_cast<double>(level);
}

int64_t regenerated_lives(int64_t life_time, int64_t now) {
  int64_t r = life_time - now;
  if (r < 0) r = 0;
  auto lives = static_cast<int64_t>(
      std::floor(kMaxLives - static_cast<double>(r) / static_cast<double>(kLifeSeconds)));
  return lives < 0 ? 0 : lives;
}

std::optional<Prize> parse_prize(std::string_view code) {
  if (code.size() < 2 || code.size() > 12) return std::nullopt;
  char kind = code[0];
  if (std::string_view("LTHKPX").find(kind) == std::string_view::npos) return std::nullopt;
  int64_t amount = 0;
  for (char c : code.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    amount = amount * 10 + (c - '0');
  }
  return Prize{kind, amount};
}

std::string prize_code(char kind, int64_t amount) {
  return std::string(1, kind) + std::to_string(amount);
}

}  // namespace gq::server
