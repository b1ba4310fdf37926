#pragma once
#include "engine/core/Component.h"
#include "engine/core/Quat.h"

// Keeps its object's world orientation as it was on creation while the parent turns; the position
// still follows the parent.
class RotationFix : public engine::Component {
 public:
  void awake() override;
  // After all per-frame updates, so whatever turned the parent this frame is undone for this object.
  void lateUpdate() override;

 private:
  engine::Quat rotation{};
};
