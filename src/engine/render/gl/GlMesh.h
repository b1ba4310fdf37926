#pragma once

namespace engine {

struct MeshData;

// A mesh uploaded to the GPU: vertex array with position (location 0), normal (1) and texture
// coordinate (2), and a 16-bit index buffer. Needs a current GL context for its whole life.
class GlMesh {
 public:
  explicit GlMesh(const MeshData& data);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void draw() const;
  bool twoSided() const { return twoSided_; }
  // Radius of a sphere about the origin holding every vertex (for culling).
  float boundingRadius() const { return boundingRadius_; }
  // The box holding every vertex, in the mesh's own units.
  const float* boundsMin() const { return boundsMin_; }
  const float* boundsMax() const { return boundsMax_; }
  bool edgesOnBounds() const { return edgesOnBounds_; }

 private:
  unsigned vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  int indexCount_ = 0;
  bool twoSided_ = false;
  bool edgesOnBounds_ = false;
  float boundingRadius_ = 0;
  float boundsMin_[3] = {}, boundsMax_[3] = {};
};

}  // namespace engine
