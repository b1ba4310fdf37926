#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LevelManager;

// A timetable by a road: at each of its moments, counted in physics steps from the level's
// initialisation, it asks the level driver for a vehicle. It pauses with the level, stops when the
// level ends and starts again from the top at every reset.
class SpawnPoint : public engine::Component {
 public:
  bool isReverse = false;                   // carried with the request
  std::vector<float> spawnTimings;          // seconds after reset, taken in order
  float speedModifier = 1;                  // carried with the request
  engine::Ref<engine::GameObject> tempGraphics;  // placeholder model, hidden at start

  // Back to the first entry of the timetable; inactive without timings.
  void reset();
  // One request to the level driver.
  void spawnVehicle();

  bool timetableRunning() const { return isActive; }
  // Requests made since the last reset.
  int requestCount() const { return spawnCounter; }

  void start() override;
  void fixedUpdate() override;

 private:
  float spawnTimer = 0;
  float spawnTimerTarget = 0;
  int numSpawns = 0;
  int spawnCounter = 0;
  bool isActive = false;
  engine::Ref<LevelManager> manager;
};
