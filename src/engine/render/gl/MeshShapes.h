#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// One vertex of a built-in mesh: position, outward normal, texture coordinate.
struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
};

// A built-in mesh on the CPU, ready to upload. Triangles wind clockwise seen from the side their
// normal points to (the front face in the engine's left-handed world, drawn with glFrontFace(GL_CW)).
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;
  bool twoSided = false;  // thin shapes (plane, quad) are drawn from both sides
  // Every edge where its faces meet or end lies on an edge of its bounding box (box, plane, quad):
  // the insides of its faces are flat, so edge smoothing need only look along the box's edges.
  bool edgesOnBounds = false;
};

// The built-in meshes MeshRenderer names: "box", "sphere", "cylinder", "cone", "plane", "quad",
// "wheel", unit-sized and centred on the origin. nullopt for an unknown name.
std::optional<MeshData> builtinMesh(std::string_view name);

}  // namespace engine
