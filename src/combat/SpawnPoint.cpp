/*
 * Sends timed vehicle requests to the level manager: reset rewinds the timer, then fixedUpdate
 * works through spawnTimings until the list ends.
 */
#include "combat/SpawnPoint.h"

#include "engine/core/Runtime.h"
#include "level/LevelManager.h"

void SpawnPoint::reset() {
  if (spawnTimings.empty()) {
    isActive = false;
    return;
  }
  if (!manager) manager = runtime().findFirst<LevelManager>();
  spawnTimer = 0;
  isActive = true;
  spawnCounter = 0;
  numSpawns = static_cast<int>(spawnTimings.size());
  spawnTimerTarget = spawnTimings[0];
}

void SpawnPoint::spawnVehicle() {
  if (manager) manager->spawnVechicle(this);
}

void SpawnPoint::start() {
  if (tempGraphics) tempGraphics->setActive(false);
}

// The timings are absolute moments, not intervals, and at most one request goes out per step.
void SpawnPoint::fixedUpdate() {
  // The timer stands still during a pause, so the timings count play time only.
  if (!isActive || !manager || manager->isGameOver || manager->gamePaused) return;
  spawnTimer += runtime().time().deltaTime;
  if (spawnTimer < spawnTimerTarget) return;
  spawnVehicle();
  ++spawnCounter;
  // spawnTimer runs on between requests, so timings 1 and 3 fire two seconds apart.
  if (spawnCounter < static_cast<int>(spawnTimings.size()))
    spawnTimerTarget = spawnTimings[spawnCounter];
  else
    isActive = false;
}
