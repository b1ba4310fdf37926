#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LevelData;
class LevelProgress;

// The three objective markers of a level: beat the level, the two-star time, the three-star time.
class LevelObjectives : public engine::Component {
 public:
  engine::Ref<engine::GameObject> levelObjective;
  engine::Ref<engine::GameObject> time1Objective;
  engine::Ref<engine::GameObject> time2Objective;

  // Has no effect: the markers keep the look the scene gives them.
  void init(const LevelData& levelData, const LevelProgress& levelProgress);
};
