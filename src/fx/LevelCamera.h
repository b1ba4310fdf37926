#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Starts the level camera before the first frame: hands the player's tank (`target`, set in the
// scene) to the CameraFollow and the CameraHideObjects on its own object, when they are there, and
// sets up every CameraHideObject in the scene. Gives the camera a CameraShake when it has none.
class LevelCamera : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;

  void start() override;
};
