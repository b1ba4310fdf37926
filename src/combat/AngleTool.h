#pragma once
#include "engine/core/Vec3.h"

// Angles between directions.
class AngleTool {
 public:
  // The signed angle in degrees, in (-180, 180], from v1 to v2 about the axis n: positive when v1 x v2
  // points along n. From forward (0, 0, 1) to right (1, 0, 0) about up (0, 1, 0) is +90, a right turn
  // seen from above.
  static float AngleSigned(engine::Vec3 v1, engine::Vec3 v2, engine::Vec3 n);
};
