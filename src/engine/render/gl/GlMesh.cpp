/*
 * Uploads a mesh once into GPU buffers and draws it on demand. The constructor also measures the
 * vertices while it has them, since afterwards just the bounds, flags and index count remain on
 * this side. The vertex array records the buffers and layout, so draw() binds nothing else.
 */
#include "engine/render/gl/GlMesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/gl/MeshShapes.h"

namespace engine {

GlMesh::GlMesh(const MeshData& data)
    : indexCount_(static_cast<int>(data.indices.size())), twoSided_(data.twoSided), edgesOnBounds_(data.edgesOnBounds) {
  for (size_t i = 0; i < data.vertices.size(); ++i) {
    const float* p = data.vertices[i].position;
    // Measured from the origin, not the box centre: a vertex at (3, 4, 0) gives 5.
    boundingRadius_ = std::max(boundingRadius_, std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]));
    for (int axis = 0; axis < 3; ++axis) {
      // The first vertex starts the box; starting from 0 would stretch it to the origin. A mesh
      // without vertices keeps zeros.
      boundsMin_[axis] = i == 0 ? p[axis] : std::min(boundsMin_[axis], p[axis]);
      boundsMax_[axis] = i == 0 ? p[axis] : std::max(boundsMax_[axis], p[axis]);
    }
  }
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &indexBuffer_);
  // The vertex array stores this binding, so it must be bound already and stay bound until the
  // setup ends.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
}

GlMesh::~GlMesh() {
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GlMesh::draw() const {
  glBindVertexArray(vertexArray_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace engine
