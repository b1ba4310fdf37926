#pragma once
#include <cstddef>
#include <initializer_list>

namespace engine {

// A vertex array whose vertices are rewritten every frame: interleaved float attributes (their
// component counts given in order, e.g. {3, 2, 4} for position, uv, colour), drawn as triangles.
// The GPU buffer grows to twice the largest upload and is then reused. Needs a current GL context
// for its whole life.
class GlStreamBuffer {
 public:
  explicit GlStreamBuffer(std::initializer_list<int> attributeComponents);
  ~GlStreamBuffer();
  GlStreamBuffer(const GlStreamBuffer&) = delete;
  GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

  // Uploads `vertexCount` vertices of the layout's size from `vertices` and draws them.
  void drawTriangles(const void* vertices, size_t vertexCount);

 private:
  unsigned vertexArray_ = 0, vertexBuffer_ = 0;
  size_t stride_ = 0;    // bytes per vertex
  size_t capacity_ = 0;  // vertices the GPU buffer holds
};

}  // namespace engine
