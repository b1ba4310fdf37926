#include "core/TimeUtil.h"

#include <cmath>
#include <cstdint>

#include "core/GameManager.h"
#include "engine/core/Runtime.h"

namespace {

// The platform's float-to-int conversion: toward zero; out of range and NaN give INT32_MIN.
std::int64_t truncateToInt(float value) {
  if (!(value >= -2147483648.0f && value < 2147483648.0f)) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

// "{0:00}": at least two digits, a minus sign in front of negative numbers.
std::string twoDigits(std::int64_t n) {
  if (n < 0) return "-" + twoDigits(-n);
  return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

// The week of the year with weeks starting on `firstDayOfWeek` (0 = Sunday) and week 1 the first
// with at least `fullDays` days of the year, as the platform's calendar counts it.
int weekOfYearFullDays(const engine::LocalDateTime& time, int firstDayOfWeek, int fullDays) {
  const int dayOfYear = time.dayOfYear() - 1;
  const int dayForJan1 = time.dayOfWeek() - dayOfYear % 7;
  int offset = (firstDayOfWeek - dayForJan1 + 14) % 7;
  if (offset != 0 && offset >= fullDays) offset -= 7;
  const int day = dayOfYear - offset;
  if (day >= 0) return day / 7 + 1;
  return weekOfYearFullDays(time.addDays(-(dayOfYear + 1)), firstDayOfWeek, fullDays);
}

}  // namespace

std::string TimeUtil::formatTime(float time) {
  const std::int64_t a = truncateToInt(time * 100.0f);
  return twoDigits(a / 6000) + ":" + twoDigits(a % 6000 / 100) + "." + twoDigits(a % 100);
}

std::string TimeUtil::formatTimeShort(float time) {
  const std::int64_t a = truncateToInt(time * 100.0f);
  return twoDigits(a / 6000) + ":" + twoDigits(a % 6000 / 100);
}

int TimeUtil::GetWeekOfYear(const engine::LocalDateTime& time) {
  const int weekday = time.dayOfWeek();
  const bool mondayToWednesday = weekday >= 1 && weekday <= 3;
  return weekOfYearFullDays(mondayToWednesday ? time.addDays(3) : time, 1, 4);
}

void TimeUtil::pauseTime(float duration, float timeScale) {
  if (!GameManager::runtime()) return;  // before the game has started there is no time to freeze
  engine::Runtime& runtime = *GameManager::runtime();
  runtime.time().timeScale = 0.0000001f;
  runtime.tweens().delayedCall(duration * timeScale, &TimeUtil::resetTime, nullptr, /*realTime=*/true);
}

void TimeUtil::resetTime() {
  isPausing = false;
  if (GameManager::runtime()) GameManager::runtime()->time().timeScale = 1;
}
