#include "server/calendar.h"

#include <chrono>

namespace gq::server {

namespace {

using namespace std::chrono;

year_month_day ymd_of(int64_t day) { return year_month_day{sys_days{days{day}}}; }

}  // namespace

int64_t day_of(int64_t seconds) {
  return seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
}

Date date_of_day(int64_t day) {
  auto ymd = ymd_of(day);
  weekday wd{sys_days{days{day}}};
  return Date{static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())) - 1,
              static_cast<int>(unsigned(ymd.day())), static_cast<int>(wd.c_encoding()) + 1};
}

int64_t day_of_date(int y, int month0, int mday) {
  return sys_days{year{y} / month{static_cast<unsigned>(month0 + 1)} /
                  std::chrono::day{static_cast<unsigned>(mday)}}
      .time_since_epoch()
      .count();
}

int iso_week(int64_t day) {
  // The Thursday of the day's week decides the week's year.
  int monday_based = static_cast<int>(weekday{sys_days{days{day}}}.iso_encoding()) - 1;
  int64_t thursday = day - monday_based + 3;
  Date d = date_of_day(thursday);
  int64_t jan1 = day_of_date(d.year, 0, 1);
  return static_cast<int>((thursday - jan1) / 7) + 1;
}

DayRange period_range(Period p, int64_t day, int back) {
  Date d = date_of_day(day);
  switch (p) {
    case Period::All:
      return {INT64_MIN / 2, INT64_MAX / 2};
    case Period::Day:
      return {day - back, day - back};
    case Period::Week: {
      int monday_based = static_cast<int>(weekday{sys_days{days{day}}}.iso_encoding()) - 1;
      int64_t first = day - monday_based - 7 * back;
      return {first, first + 6};
    }
    case Period::Month: {
      int total = d.year * 12 + d.month0 - back;
      int y = total / 12, m = total % 12;
      int64_t first = day_of_date(y, m, 1);
      int64_t next = m == 11 ? day_of_date(y + 1, 0, 1) : day_of_date(y, m + 1, 1);
      return {first, next - 1};
    }
    case Period::Year: {
      int y = d.year - back;
      return {day_of_date(y, 0, 1), day_of_date(y + 1, 0, 1) - 1};
    }
  }
  return {day, day};
}

int64_t seconds_to_period_end(Period p, int64_t now) {
  if (p == Period::All) return 0;
  DayRange r = period_range(p, day_of(now));
  return (r.last + 1) * 86400 - now;
}

std::string period_label(Period p, int64_t day) {
  Date d = date_of_day(day);
  switch (p) {
    case Period::Year:
      return std::to_string(d.year);
    case Period::Month:
      return std::to_string(d.month0);
    case Period::Day:
      return std::to_string(d.weekday) + "|" + std::to_string(d.day) + "|" +
             std::to_string(d.month0);
    case Period::Week:
      return std::to_string(iso_week(day));
    case Period::All:
      break;
  }
  return "0";
}

}  // namespace gq::server
