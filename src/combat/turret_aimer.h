#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Turns a tank's turret towards a target object, or holds fixed angles, every physics step. Purely
// cosmetic: shells always fly along world +Z. While objectToAimAt is absent it does nothing at all.
class turret_aimer : public engine::Component {
 public:
  float verticalAim = 0;    // fixed pitch, degrees, when not aiming
  float horizontalAim = 0;  // fixed yaw, degrees, when not aiming
  bool aiming = true;
  engine::Ref<engine::GameObject> objectToAimAt;
  bool noTilt = false;      // turn about the vertical axis only; pitch and roll follow the parent

  void fixedUpdate() override;
};
