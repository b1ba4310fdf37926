/*
 * Checks calendar fields and day arithmetic on local dates, covering leap years, weekday numbers
 * and a step across New Year.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"

using engine::LocalDateTime;

namespace {

TEST(Clock, DayOfYearAndCalendarArithmetic) {
  EXPECT_EQ((LocalDateTime{2024, 12, 31}).dayOfYear(), 366);
  EXPECT_EQ((LocalDateTime{2023, 12, 31}).dayOfYear(), 365);
  // 31 + 28 + 1 in a common year.
  EXPECT_EQ((LocalDateTime{2023, 3, 1}).dayOfYear(), 60);
  EXPECT_EQ((LocalDateTime{2014, 12, 29}).dayOfWeek(), 1);  // a Monday
  LocalDateTime next = LocalDateTime{2023, 12, 31, 23, 0}.addDays(1);
  EXPECT_EQ(next.year, 2024);
  EXPECT_EQ(next.dayOfYear(), 1);
  EXPECT_EQ(next.hour, 23);
}

}  // namespace
