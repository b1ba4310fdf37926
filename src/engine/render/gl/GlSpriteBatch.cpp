/*
 * Turns each particle into two world-space triangles on the CPU, then draws the lot through one
 * stream buffer. The camera axes are baked in as a sprite is added, so they must be set first.
 */
#include "engine/render/gl/GlSpriteBatch.h"

#include <cmath>
#include <cstddef>

#include "engine/render/gl/GlStreamBuffer.h"

namespace engine {

// Follows Vertex's field order and the sprite shader's locations 0, 1 and 2: nine floats, 36
// bytes.
GlSpriteBatch::GlSpriteBatch() : buffer_(std::make_unique<GlStreamBuffer>(std::initializer_list<int>{3, 2, 4})) {}

GlSpriteBatch::~GlSpriteBatch() = default;

void GlSpriteBatch::setCameraAxes(Vec3 right, Vec3 up) {
  right_ = right;
  up_ = up;
}

void GlSpriteBatch::add(Vec3 centre, float size, float rotationDegrees, Color color) {
  float radians = rotationDegrees * 3.14159265f / 180.0f;
  // Halved because the corners lie at centre ± ax ± ay: size 2 unrotated gives ax = right_.
  float c = std::cos(radians) * size * 0.5f, s = std::sin(radians) * size * 0.5f;
  // The sprite's own axes, turned within the screen plane.
  Vec3 ax = right_ * c + up_ * s;
  Vec3 ay = up_ * c - right_ * s;
  const Vec3 corners[4] = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
  const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Two triangles per sprite: corners 0 1 2 and 0 2 3.
  for (int i : {0, 1, 2, 0, 2, 3}) {
    vertices_.push_back({{corners[i].x, corners[i].y, corners[i].z},
                         {uvs[i][0], uvs[i][1]},
                         {color.r, color.g, color.b, color.a}});
  }
}

void GlSpriteBatch::draw() { buffer_->drawTriangles(vertices_.data(), vertices_.size()); }

}  // namespace engine
