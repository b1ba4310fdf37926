#pragma once
#include "engine/core/Component.h"

// The level driver: one per level scene.
class LevelManager : public engine::Component {
 public:
  bool isGameOver = false;
  bool gameStarted = false;
  bool gamePaused = false;
};
