#pragma once

#include "engine/core/Component.h"

// Tuning values for an arcade variant of a level; carried as data, read by no rule of play.
class ArcadeVariables : public engine::Component {
 public:
  float movementSpeed = 1;
  float bulletRate = 0;
  float bulletLifeTime = 0;
  float scoreReward = 50;
  bool customScore = false;
  int coinReward = 1;
  int enemyDifficulty = 0;
};
