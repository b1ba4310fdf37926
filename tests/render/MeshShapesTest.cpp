/*
 * Checks the geometry that builtinMesh returns for each shape name, with no window or GL context.
 * The first test measures each mesh's bounds, normals and triangle winding against a table of
 * expected sizes, and the second pins down which way the wheel, quad and plane are turned. Both
 * read vertices through two small helpers that turn the raw float arrays into Vec3.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Vec3.h"
#include "engine/render/gl/MeshShapes.h"

namespace engine {
namespace {

Vec3 position(const MeshVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
Vec3 normal(const MeshVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

// Sizes as MeshRenderer documents them, and every triangle wound with its front to the outside
// (the renderer culls the other side, so a wrong winding makes faces vanish).
TEST(MeshShapes, BuiltinMeshesHaveTheirDocumentedSizeAndFaceOutwards) {
  struct Case {
    const char* name;
    Vec3 extent;
  } cases[] = {
      {"box", {1, 1, 1}},   {"sphere", {1, 1, 1}}, {"cylinder", {1, 1, 1}}, {"cone", {1, 1, 1}},
      {"plane", {1, 0, 1}}, {"quad", {1, 1, 0}},   {"wheel", {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mesh = builtinMesh(c.name);
    ASSERT_TRUE(mesh.has_value());
    // Starts inverted so that the first vertex replaces both corners; an empty mesh would keep
    // these values and fail the size checks.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const MeshVertex& v : mesh->vertices) {
      Vec3 p = position(v);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
      EXPECT_NEAR(normal(v).length(), 1, 1e-4f);
    }
    EXPECT_NEAR(hi.x - lo.x, c.extent.x, 1e-4f);
    EXPECT_NEAR(hi.y - lo.y, c.extent.y, 1e-4f);
    EXPECT_NEAR(hi.z - lo.z, c.extent.z, 1e-4f);
    // A sum of zero puts the bounds symmetrically about the origin, so an extent of 1 means -0.5
    // to 0.5.
    EXPECT_NEAR(hi.x + lo.x, 0, 1e-4f) << "centred";
    EXPECT_NEAR(hi.y + lo.y, 0, 1e-4f) << "centred";
    EXPECT_NEAR(hi.z + lo.z, 0, 1e-4f) << "centred";
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
      const MeshVertex &a = mesh->vertices[mesh->indices[i]], &b = mesh->vertices[mesh->indices[i + 1]],
                       &d = mesh->vertices[mesh->indices[i + 2]];
      // The cross product follows the index order, so swapping two indices flips its sign and the
      // dot product with the summed vertex normals turns negative.
      Vec3 face = cross(position(b) - position(a), position(d) - position(a));
      ASSERT_GT(face.length(), 1e-7f) << "triangle " << i / 3 << " is degenerate";
      EXPECT_GT(dot(face, normal(a) + normal(b) + normal(d)), 0) << "triangle " << i / 3 << " faces inwards";
    }
  }
  EXPECT_EQ(builtinMesh("teapot"), std::nullopt);
}

TEST(MeshShapes, WheelsRollAboutXAndQuadsFaceTheCamera) {
  auto wheel = builtinMesh("wheel");
  for (const MeshVertex& v : wheel->vertices) {
    Vec3 p = position(v);
    // A square section of side 1 would reach 0.707 at its corners, so the 0.5 limit lets only a
    // round one through.
    EXPECT_LE(std::hypot(p.y, p.z), 0.5f + 1e-4f);  // round across Y and Z
  }
  auto quad = builtinMesh("quad");
  EXPECT_FLOAT_EQ(quad->vertices[0].normal[2], -1);
  auto plane = builtinMesh("plane");
  EXPECT_FLOAT_EQ(plane->vertices[0].normal[1], 1);
}

}  // namespace
}  // namespace engine
