// Timers on the test clock.
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace gq::engine {
namespace {

using EngineTimers = EngineTest;

TEST_F(EngineTimers, FireInDeadlineOrderAtTheirOwnTime) {
  std::vector<std::pair<int, double>> fired;
  auto at = [&](int name) {
    return [&, name] { fired.push_back({name, engine_.clock().now_ms()}); };
  };
  engine_.timers().start(30, 1, at(30));
  engine_.timers().start(10, 1, at(10));
  engine_.timers().start(20, 1, at(20));
  engine_.timers().start(20, 1, at(21));  // same deadline: the one started first goes first
  ASSERT_TRUE(engine_.advance(25));
  EXPECT_EQ(fired, (std::vector<std::pair<int, double>>{{10, 10}, {20, 20}, {21, 20}}));
  EXPECT_EQ(engine_.clock().now_ms(), 25);
  ASSERT_TRUE(engine_.advance(5));
  EXPECT_EQ(fired.back(), (std::pair<int, double>{30, 30}));
}

TEST_F(EngineTimers, TheTestClockMovesOnlyWhenTold) {
  int fired = 0;
  engine_.timers().start(1, 1, [&] { ++fired; });
  for (int i = 0; i < 5; ++i) engine_.step();
  engine_.run();  // nothing left that does not wait for the clock
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(engine_.clock().now_ms(), 0);
  ASSERT_TRUE(engine_.advance(1));
  EXPECT_EQ(fired, 1);
}

TEST_F(EngineTimers, TheWallClockIsSetByTheTestAndMovesWithTheClock) {
  auto& clock = dynamic_cast<TestClock&>(engine_.clock());
  clock.set_wall(1000);
  EXPECT_EQ(clock.wall_seconds(), 1000);
  ASSERT_TRUE(engine_.advance(1500));
  EXPECT_EQ(clock.wall_seconds(), 1001.5);
}

TEST_F(EngineTimers, SpritesStepThroughTheirFramesOnTheClock) {
  NodeId g = stage().add_group();
  const Picture sheet{Folder::Resources, "img/none.png"};
  // 6 frames of a 3 x 2 sheet, 100 ms each, two passes.
  NodeId s = stage().add_sprite(g, {0, 0, 10, 10}, {sheet, 3, 2, 6, 1, 600, 2});
  NodeId back =
      stage().add_sprite(g, {0, 0, 10, 10}, {sheet, 3, 2, 6, 1, 600, 0, SpriteDirection::Backward});
  NodeId part = stage().add_sprite(g, {0, 0, 10, 10}, {sheet, 3, 2, 2, 3, 200, 0});
  NodeId held = stage().add_sprite(g, {0, 0, 10, 10},
                                   {sheet, 3, 2, 6, 2, 600, 1, SpriteDirection::Forward, true});
  auto frames = [&] {
    return std::vector<int>{stage().sprite_frame(s), stage().sprite_frame(back),
                            stage().sprite_frame(part), stage().sprite_frame(held)};
  };
  EXPECT_EQ(frames(), (std::vector{1, 6, 3, 2}));
  ASSERT_TRUE(engine_.advance(150));
  EXPECT_EQ(frames(), (std::vector{2, 5, 4, 2}));
  ASSERT_TRUE(engine_.advance(450));  // 600: the second pass begins
  EXPECT_EQ(frames(), (std::vector{1, 6, 3, 2}));
  stage().sprite_play(held);
  ASSERT_TRUE(engine_.advance(1000));  // 1600: two passes done
  EXPECT_EQ(frames(), (std::vector{6, 2, 3, 6}));
  stage().sprite_pause(back);
  ASSERT_TRUE(engine_.advance(5000));
  EXPECT_EQ(frames(), (std::vector{6, 2, 3, 6}))
      << "done, paused, on its frame, clamped to the sheet";
}

TEST_F(EngineTimers, AReplacedOrCancelledTimerNeverFires) {
  Timers& t = engine_.timers();
  std::vector<std::string> fired;
  // A named timer started again: the old one goes, the new one counts from now.
  TimerId first = t.start(10, 1, [&] { fired.push_back("first"); });
  ASSERT_TRUE(engine_.advance(5));
  t.cancel(first);
  t.start(10, 1, [&] { fired.push_back("second"); });
  // Cancelled from a callback of the same moment, before its turn.
  TimerId victim = 0;
  t.start(10, 1, [&] { t.cancel(victim); });
  victim = t.start(10, 1, [&] { fired.push_back("victim"); });
  ASSERT_TRUE(engine_.advance(100));
  EXPECT_EQ(fired, std::vector<std::string>{"second"});
  EXPECT_EQ(t.count(), 0u);
}

TEST_F(EngineTimers, PauseAndResumeKeepTheTimeLeft) {
  Timers& t = engine_.timers();
  std::vector<double> fired;
  TimerId id = t.start(100, 1, [&] { fired.push_back(engine_.clock().now_ms()); });
  ASSERT_TRUE(engine_.advance(40));
  t.pause(id);
  ASSERT_TRUE(engine_.advance(1000));
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(t.remaining(id), 60);
  t.resume(id);
  ASSERT_TRUE(engine_.advance(59));
  EXPECT_TRUE(fired.empty());
  ASSERT_TRUE(engine_.advance(1));
  EXPECT_EQ(fired, std::vector<double>{1100});
  EXPECT_FALSE(t.remaining(id).has_value());
}

TEST_F(EngineTimers, RoundsAreCountedAndAnEndlessTimerEndsFromItsOwnCallback) {
  Timers& t = engine_.timers();
  int counted = 0, endless = 0;
  t.start(100, 3, [&] { ++counted; });
  TimerId forever = 0;
  forever = t.start(30, 0, [&] {
    if (++endless == 10) t.cancel(forever);
  });
  ASSERT_TRUE(engine_.advance(10000));
  EXPECT_EQ(counted, 3);
  EXPECT_EQ(endless, 10);

  // Paused from its own callback: the next round waits for resume.
  int paused_rounds = 0;
  TimerId self = 0;
  self = t.start(50, 0, [&] {
    ++paused_rounds;
    t.pause(self);
  });
  ASSERT_TRUE(engine_.advance(500));
  EXPECT_EQ(paused_rounds, 1);
  EXPECT_EQ(t.remaining(self), 50);
  t.resume(self);
  ASSERT_TRUE(engine_.advance(50));
  EXPECT_EQ(paused_rounds, 2);
  t.cancel(self);
}

TEST_F(EngineTimers, AFailingCallbackIsReportedAndTheOthersStillFire) {
  std::vector<std::string> errors;
  engine_.set_error_handler([&](const std::string& e) { errors.push_back(e); });
  int later = 0;
  engine_.timers().start(10, 1, [] { throw std::runtime_error("timer broke"); });
  engine_.timers().start(20, 1, [&] { ++later; });
  ASSERT_TRUE(engine_.advance(20));
  EXPECT_EQ(errors, std::vector<std::string>{"timer broke"});
  EXPECT_EQ(later, 1);
}

TEST_F(EngineTimers, AMissingLibraryEndsTheRunWithWhatToInstall) {
  std::vector<std::string> errors;
  engine_.set_error_handler([&](const std::string& e) { errors.push_back(e); });
  engine_.timers().start(10, 1, [] { throw StartupError("install the Debian package x"); });
  EXPECT_THROW(engine_.advance(10), StartupError);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace gq::engine
