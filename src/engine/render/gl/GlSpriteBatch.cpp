#include "engine/render/gl/GlSpriteBatch.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>

namespace engine {

GlSpriteBatch::GlSpriteBatch() {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

GlSpriteBatch::~GlSpriteBatch() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GlSpriteBatch::setCameraAxes(Vec3 right, Vec3 up) {
  right_ = right;
  up_ = up;
}

void GlSpriteBatch::add(Vec3 centre, float size, float rotationDegrees, Color color) {
  float radians = rotationDegrees * 3.14159265f / 180.0f;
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

void GlSpriteBatch::draw() {
  if (vertices_.empty()) return;
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
  if (vertices_.size() > capacity_) {
    capacity_ = vertices_.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
}

}  // namespace engine
