#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

class LevelManager;

// Keeps the camera at a fixed offset from a target (the player's tank), without smoothing, after
// every frame. A target below ground level (Y 0) is followed in X and Z only, so the camera never
// sinks with it. Idle until init; once the level is over the camera stays where it is.
class CameraFollow : public engine::Component {
 public:
  // Starts following `target` from the camera's current position relative to it.
  void init(engine::GameObject* target);

  void lateUpdate() override;

 private:
  engine::Ref<engine::GameObject> targetTransform;  // the followed object
  engine::Vec3 offset{};                            // camera position minus target position
  bool inited = false;
  engine::Ref<LevelManager> manager;                // none: the level is never over
};
