// The server's numbers: XP with medals, the treasure gain, lives, levels,
// prize codes and calendar periods.
#include <gtest/gtest.h>

#include "server/calendar.h"
#include "server/rules.h"

namespace gq::server {
namespace {

TEST(server_rules, XpWithMedalsRoundsUpFromOneHundredth) {
  struct Case {
    int64_t xp, medals, expected;
  } cases[] = {{100, 10, 103}, {100, 0, 100}, {0, 0, 1}, {1000, 4, 1010}, {399, 1, 400}};
  for (const Case& c : cases) EXPECT_EQ(adjusted_xp(c.xp, c.medals), c.expected) << c.xp;
  EXPECT_EQ(treasure_gain(6, 0), 90);
  EXPECT_EQ(treasure_gain(6, 40), 99);
  EXPECT_EQ(treasure_gain(0, 0), 0);
}

TEST(server_rules, LivesComeBackOneEvery900Seconds) {
  struct Case {
    int64_t left, lives;
  } cases[] = {{0, 5}, {-50, 5}, {1, 4}, {900, 4}, {1000, 3}, {4500, 0}, {10000, 0}};
  for (const Case& c : cases) EXPECT_EQ(regenerated_lives(1000 + c.left, 1000), c.lives) << c.left;
}

TEST(server_rules, LevelCurveAndPrizeCodes) {
  EXPECT_EQ(level_of_xp(0), 1);
  EXPECT_EQ(level_of_xp(99), 1);
  EXPECT_EQ(level_of_xp(100), 2);
  EXPECT_EQ(level_of_xp(level_start(12)), 12);
  EXPECT_EQ(achievement_level(9), 0);
  EXPECT_EQ(achievement_level(10), 1);
  EXPECT_EQ(achievement_floor(1), 10);
  EXPECT_EQ(achievement_next(1), 25);
  auto p = parse_prize("X1500");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->kind, 'X');
  EXPECT_EQ(p->amount, 1500);
  for (const char* bad : {"", "X", "Q5", "T-50", "L1x"}) EXPECT_FALSE(parse_prize(bad)) << bad;
}

TEST(server_calendar, PeriodsAndLabels) {
  int64_t day = day_of(1700000000);  // Tuesday 2023-11-14
  Date d = date_of_day(day);
  EXPECT_EQ(d.year, 2023);
  EXPECT_EQ(d.month0, 10);
  EXPECT_EQ(d.day, 14);
  EXPECT_EQ(d.weekday, 3);
  EXPECT_EQ(iso_week(day), 46);
  EXPECT_EQ(iso_week(day_of_date(2021, 0, 3)), 53);  // a Sunday in the last week of 2020
  DayRange week = period_range(Period::Week, day);
  EXPECT_EQ(date_of_day(week.first).weekday, 2);  // Monday
  EXPECT_EQ(week.last - week.first, 6);
  DayRange last_month = period_range(Period::Month, day_of_date(2024, 0, 15), 1);
  EXPECT_EQ(date_of_day(last_month.first).month0, 11);
  EXPECT_EQ(date_of_day(last_month.first).year, 2023);
  EXPECT_EQ(last_month.last - last_month.first, 30);
  EXPECT_EQ(period_label(Period::Day, day), "3|14|10");
  EXPECT_EQ(seconds_to_period_end(Period::Day, 1700000000), 86400 - 1700000000 % 86400);
}

}  // namespace
}  // namespace gq::server
