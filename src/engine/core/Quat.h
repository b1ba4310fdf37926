#pragma once
#include "engine/core/Vec3.h"

namespace engine {

// A unit quaternion rotation. Euler angles are in degrees: pitch about X, yaw about Y,
// roll about Z, applied roll first, then pitch, then yaw (q = yaw * pitch * roll).
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  static Quat angleAxis(float degrees, Vec3 axis);
  static Quat euler(Vec3 degrees);
  static Quat euler(float pitch, float yaw, float roll) { return euler(Vec3{pitch, yaw, roll}); }
  // The rotation whose forward (+Z) axis points along `forward`, with its up axis as close to `up`
  // as possible. A zero forward gives the identity.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

  // Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const;
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  Vec3 rotate(Vec3 v) const;

  Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const { return rotate(v); }
  constexpr bool operator==(const Quat&) const = default;
};

// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);

}  // namespace engine
