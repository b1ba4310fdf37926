#pragma once

#include <string>

#include "engine/core/Clock.h"

// Time labels, ISO week numbers and a global time freeze.
class TimeUtil {
 public:
  static inline bool isPausing = false;

  // "{mm}:{ss}.{hh}" of a time in seconds: hundredths truncated toward zero, every number at least
  // two digits (83.456 gives "01:23.45", 6000 gives "100:00.00").
  static std::string formatTime(float time);
  // "{mm}:{ss}" of the same (83.456 gives "01:23").
  static std::string formatTimeShort(float time);
  // The ISO 8601 week number: Monday to Wednesday move three days on, then the calendar week with
  // Monday first and week 1 the first with four days of the new year.
  static int GetWeekOfYear(const engine::LocalDateTime& time);
  // Sets the time scale to 1e-7 and resets it after `duration` x `timeScale` real seconds (counted
  // unscaled: on scaled time the delay would last ten million times too long).
  static void pauseTime(float duration, float timeScale);
  static void resetTime();
};
