#pragma once

// A global time freeze, the same as TimeUtil's.
class TimeManager {
 public:
  static inline bool isPausing = false;

  // Sets the time scale to 1e-7 and resets it after `duration` x `timeScale` real (unscaled) seconds.
  static void pauseTime(float duration, float timeScale);
  static void resetTime();
};
