#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"

namespace engine {

class GlStreamBuffer;

// Camera-facing sprites (particles) gathered on the CPU and drawn in one call per particle system.
// Needs a current GL context for its whole life.
class GlSpriteBatch {
 public:
  GlSpriteBatch();
  ~GlSpriteBatch();
  GlSpriteBatch(const GlSpriteBatch&) = delete;
  GlSpriteBatch& operator=(const GlSpriteBatch&) = delete;

  // The camera's right and up axes in world space, which every sprite faces.
  void setCameraAxes(Vec3 right, Vec3 up);
  void clear() { vertices_.clear(); }
  // A square sprite `size` world units across, turned `rotationDegrees` about the viewing axis.
  void add(Vec3 centre, float size, float rotationDegrees, Color color);
  bool empty() const { return vertices_.empty(); }
  // Draws what was added since clear() with the bound program and texture.
  void draw();

 private:
  struct Vertex {
    float position[3];
    float uv[2];
    float color[4];
  };
  std::vector<Vertex> vertices_;
  Vec3 right_{1, 0, 0}, up_{0, 1, 0};
  std::unique_ptr<GlStreamBuffer> buffer_;
};

}  // namespace engine
