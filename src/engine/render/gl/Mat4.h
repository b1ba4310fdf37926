/*
 * Composes position, rotation and scale into one matrix, chains such matrices by multiplication,
 * and carries points through the result.
 */
#pragma once
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

// A 4x4 matrix of floats in column-major order, as OpenGL takes it (m[column * 4 + row]).
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 identity() { return {}; }
  // Translation * rotation * scale: the local matrix of a transform.
  static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 r;
    // Scaling each rotated axis gives the columns of rotation * scale, so scale acts along the
    // object's own axes before it is turned.
    Vec3 axes[3] = {rotation * Vec3::right() * scale.x, rotation * Vec3::up() * scale.y,
                    rotation * Vec3::forward() * scale.z};
    for (int c = 0; c < 3; ++c) {
      r.m[c * 4 + 0] = axes[c].x;
      r.m[c * 4 + 1] = axes[c].y;
      r.m[c * 4 + 2] = axes[c].z;
      r.m[c * 4 + 3] = 0;
    }
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    r.m[15] = 1;
    return r;
  }

  // The product applies `o` first and this matrix second, so a parent's matrix goes on the left of
  // its child's.
  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
        r.m[c * 4 + row] = s;
      }
    return r;
  }

  // Takes w as 1 and skips the bottom row: right for affine matrices such as those from trs, but
  // no perspective divide happens.
  Vec3 transformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  Vec3 column(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}; }
  Vec3 translation() const { return column(3); }
};

}  // namespace engine
