/*
 * Does calendar arithmetic on plain date fields and reads the system's local time. Month lengths
 * come from daysInMonth, which is where leap years enter the day counting.
 */
#include "engine/core/Clock.h"

#include <ctime>

namespace engine {

bool LocalDateTime::isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int LocalDateTime::daysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeapYear(y) ? 29 : days[(m - 1) % 12];
}

int LocalDateTime::dayOfYear() const {
  int n = day;
  for (int m = 1; m < month; ++m) n += daysInMonth(year, m);
  return n;
}

int LocalDateTime::dayOfWeek() const {
  // Sakamoto's method.
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the previous year, so a leap day falls at its end. For 1
  // January 2000: (1999 + 499 - 19 + 4 + 0 + 1) % 7 = 6, a Saturday.
  int y = month < 3 ? year - 1 : year;
  return (y + y / 4 - y / 100 + y / 400 + t[month - 1] + day) % 7;
}

LocalDateTime LocalDateTime::addDays(int days) const {
  LocalDateTime r = *this;
  while (days > 0) {
    if (++r.day > daysInMonth(r.year, r.month)) {
      r.day = 1;
      if (++r.month > 12) { r.month = 1; ++r.year; }
    }
    --days;
  }
  while (days < 0) {
    if (--r.day < 1) {
      if (--r.month < 1) { r.month = 12; --r.year; }
      // Needs the month already stepped back: one day before 1 March 2024 is 29 February.
      r.day = daysInMonth(r.year, r.month);
    }
    ++days;
  }
  return r;
}

LocalDateTime SystemClock::now() const {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace engine
