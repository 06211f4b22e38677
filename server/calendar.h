// Periods of the boards, on days that begin at 00:00 UTC: days, weeks from
// Monday, months and years.
#pragma once

#include <cstdint>
#include <string>

namespace gq::server {

enum class Period { All, Year, Month, Week, Day };

struct Date {
  int year;
  int month0;   // 0 to 11
  int day;      // 1 to 31
  int weekday;  // 1 Sunday to 7 Saturday
};

// Days since 1970-01-01 of a time in seconds.
int64_t day_of(int64_t seconds);
Date date_of_day(int64_t day);
int64_t day_of_date(int year, int month0, int mday);
// ISO week number (1 to 53) of a day.
int iso_week(int64_t day);

// The days [first, last] of the period holding the given day, or of the one
// `back` periods before it. All is every day.
struct DayRange {
  int64_t first;
  int64_t last;
};
DayRange period_range(Period p, int64_t day, int back = 0);
// Seconds from `now` until the end of the period holding it (0 for All).
int64_t seconds_to_period_end(Period p, int64_t now);
// The period label of a history row: a year, a month 0-11, "weekday|day|month0"
// or an ISO week number.
std::string period_label(Period p, int64_t day);

}  // namespace gq::server
