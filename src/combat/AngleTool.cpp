/*
 * Gets the signed angle from atan2, so v1 and v2 need no normalising.
 */
#include "combat/AngleTool.h"

#include <cmath>

float AngleTool::AngleSigned(engine::Vec3 v1, engine::Vec3 v2, engine::Vec3 n) {
  return std::atan2(engine::dot(n, engine::cross(v1, v2)), engine::dot(v1, v2)) * 57.29578f;
}
