#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Starts the level camera before the first frame: hands the player's tank (`target`, set in the
// scene) to the CameraFollow and the CameraHideObjects on its own object, when they are there, and
// sets up every CameraHideObject in the scene. Gives the camera a CameraShake when it has none.
//
// A level is framed for a portrait screen, its vertical view 60 degrees. A wider window shows it in a
// centred band no wider than it is tall (kMaxAspect), so no direction of the view is ever wider
// than the portrait's own vertical one: the picture keeps the portrait's framing and distortion
// instead of stretching into a wide angle at the sides.
class LevelCamera : public engine::Component {
 public:
  static constexpr float kMaxAspect = 1.0f;

  engine::Ref<engine::GameObject> target;

  void start() override;
};
