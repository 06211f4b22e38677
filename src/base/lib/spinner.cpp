#include "base/lib/spinner.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "base/lib/create.h"
#include "base/lib/timer.h"

namespace gq {
namespace {

constexpr int kPositions = 20;
constexpr int kTop = 15;
constexpr int kDots = 15;  // the head and the dots of 14 steps before it
constexpr double kShrink = 0.9;
constexpr double kRadius = 22;
constexpr double kStepMs = 40;

}  // namespace

void draw_spinner(const std::string& group, double x, double y, std::function<bool()> keep) {
  auto head = std::make_shared<int>(kTop);
  auto place = [group, x, y, head](bool draw) {
    for (int k = 0; k < kDots; ++k) {
      const double angle = 2 * std::numbers::pi * ((*head + k) % kPositions) / kPositions;
      const double dot_x = x + kRadius * 1.6 * std::cos(angle);
      const double dot_y = y + kRadius * std::sin(angle);
      const Key id("loadImg" + std::to_string(k));
      if (draw) {
        const double scale = std::pow(kShrink, k);
        _img(group, id, "img/ui/load.png", dot_x, dot_y, 24 * scale, 15 * scale);
      } else {
        _moveTo(group, id, dot_x, dot_y);
      }
    }
  };
  place(true);
  _timer(
      group, "loadImg", kStepMs,
      [group, head, place, keep = std::move(keep)] {
        if (keep && !keep()) {
          _end(group);
          return;
        }
        *head = (*head + kPositions - 1) % kPositions;
        place(false);
      },
      0);
}

}  // namespace gq
