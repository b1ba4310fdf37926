/*
 * Draws changing vertex data through one reused GPU buffer. The constructor fixes the attribute
 * layout in the vertex array; each draw then overwrites the buffer from its start.
 */
#include "engine/render/gl/GlStreamBuffer.h"

#include <epoxy/gl.h>

namespace engine {

GlStreamBuffer::GlStreamBuffer(std::initializer_list<int> attributeComponents) {
  // The full stride is needed before the first attribute is described: {3, 2, 4} gives 36 bytes,
  // with offsets 0, 12 and 20.
  for (int components : attributeComponents) stride_ += static_cast<size_t>(components) * sizeof(float);
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  GLuint index = 0;
  size_t offset = 0;
  for (int components : attributeComponents) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride_),
                          reinterpret_cast<void*>(offset));
    offset += static_cast<size_t>(components) * sizeof(float);
    ++index;
  }
  glBindVertexArray(0);
}

GlStreamBuffer::~GlStreamBuffer() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GlStreamBuffer::drawTriangles(const void* vertices, size_t vertexCount) {
  if (vertexCount == 0) return;
  glBindVertexArray(vertexArray_);
  // The vertex array does not remember this binding, yet the uploads below go through it.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // From empty, 100 vertices allocate room for 200; a later 150 fits, and 201 reallocates to 402.
  if (vertexCount > capacity_) {
    capacity_ = vertexCount * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * stride_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexCount * stride_), vertices);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertexCount));
}

}  // namespace engine
