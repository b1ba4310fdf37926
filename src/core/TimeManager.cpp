#include "core/TimeManager.h"

#include "core/GameManager.h"
#include "engine/core/Runtime.h"

void TimeManager::pauseTime(float duration, float timeScale) {
  if (!GameManager::runtime()) return;  // before the game has started there is no time to freeze
  engine::Runtime& runtime = *GameManager::runtime();
  runtime.time().timeScale = 0.0000001f;
  // Counted on real time: on a time scale of 1e-7 a scaled delay would last ten million times too long.
  runtime.tweens().delayedCall(duration * timeScale, &TimeManager::resetTime, nullptr, /*realTime=*/true);
}

void TimeManager::resetTime() {
  isPausing = false;
  if (GameManager::runtime()) GameManager::runtime()->time().timeScale = 1;
}
