#include "engine/render/gl/MeshShapes.h"

#include <cmath>

#include "engine/core/Vec3.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
// Round shapes are low-poly on purpose: facets read well on a small screen and cost little.
constexpr int kRoundSegments = 20;
constexpr int kSphereRings = 10;

struct Builder {
  MeshData data;

  std::uint16_t vertex(Vec3 p, Vec3 n, float u, float v) {
    data.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}});
    return static_cast<std::uint16_t>(data.vertices.size() - 1);
  }
  // Emits the triangle wound so that `outward` is its front side, whatever order the corners come in.
  void triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c, Vec3 outward) {
    Vec3 pa = at(a), pb = at(b), pc = at(c);
    if (dot(cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
    data.indices.insert(data.indices.end(), {a, b, c});
  }
  void quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d, Vec3 outward) {
    triangle(a, b, c, outward);
    triangle(a, c, d, outward);
  }
  Vec3 at(std::uint16_t i) const {
    const auto& p = data.vertices[i].position;
    return {p[0], p[1], p[2]};
  }
};

MeshData box() {
  Builder b;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (Vec3 n : normals) {
    // Two axes spanning the face; u runs along the first, v along the second.
    Vec3 s = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 t = cross(n, s);
    if (std::fabs(n.y) <= 0.5f) std::swap(s, t);
    Vec3 c = n * 0.5f;
    auto v0 = b.vertex(c - s * 0.5f - t * 0.5f, n, 0, 0);
    auto v1 = b.vertex(c + s * 0.5f - t * 0.5f, n, 1, 0);
    auto v2 = b.vertex(c + s * 0.5f + t * 0.5f, n, 1, 1);
    auto v3 = b.vertex(c - s * 0.5f + t * 0.5f, n, 0, 1);
    b.quad(v0, v1, v2, v3, n);
  }
  b.data.edgesOnBounds = true;
  return b.data;
}

MeshData sphere() {
  Builder b;
  for (int ring = 0; ring <= kSphereRings; ++ring) {
    float lat = -kPi / 2 + kPi * ring / kSphereRings;
    for (int seg = 0; seg <= kRoundSegments; ++seg) {
      float lon = 2 * kPi * seg / kRoundSegments;
      Vec3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
      b.vertex(n * 0.5f, n, static_cast<float>(seg) / kRoundSegments, static_cast<float>(ring) / kSphereRings);
    }
  }
  const int row = kRoundSegments + 1;
  for (int ring = 0; ring < kSphereRings; ++ring) {
    for (int seg = 0; seg < kRoundSegments; ++seg) {
      auto i0 = static_cast<std::uint16_t>(ring * row + seg);
      auto i1 = static_cast<std::uint16_t>(i0 + 1);
      auto i2 = static_cast<std::uint16_t>(i0 + row + 1);
      auto i3 = static_cast<std::uint16_t>(i0 + row);
      Vec3 outward = (b.at(i0) + b.at(i1) + b.at(i2) + b.at(i3)).normalized();
      // The poles collapse one side of their quads to a point: keep only the real triangle.
      if (ring != 0) b.triangle(i0, i1, i2, outward);
      if (ring != kSphereRings - 1) b.triangle(i0, i2, i3, outward);
    }
  }
  return b.data;
}

// A cylinder of diameter 1 and height 1 along Y (radiusTop 0 makes it a cone).
MeshData roundSolid(float radiusTop) {
  Builder b;
  const float radiusBottom = 0.5f;
  const float slope = radiusBottom - radiusTop;  // the side normal leans up by this over height 1
  for (int seg = 0; seg <= kRoundSegments; ++seg) {
    float a = 2 * kPi * seg / kRoundSegments;
    float mid = 2 * kPi * (seg + 0.5f) / kRoundSegments;
    Vec3 radial{std::cos(a), 0, std::sin(a)};
    Vec3 n = Vec3{radial.x, slope, radial.z}.normalized();
    float u = static_cast<float>(seg) / kRoundSegments;
    b.vertex(radial * radiusBottom + Vec3{0, -0.5f, 0}, n, u, 0);
    // A cone's apex gets one vertex per face, with the normal of the face's middle.
    Vec3 topNormal = radiusTop > 0 ? n : Vec3{std::cos(mid), slope, std::sin(mid)}.normalized();
    b.vertex(radial * radiusTop + Vec3{0, 0.5f, 0}, topNormal, u, 1);
  }
  for (int seg = 0; seg < kRoundSegments; ++seg) {
    auto i = static_cast<std::uint16_t>(seg * 2);
    float mid = 2 * kPi * (seg + 0.5f) / kRoundSegments;
    Vec3 outward{std::cos(mid), 0, std::sin(mid)};
    b.triangle(i, static_cast<std::uint16_t>(i + 2), static_cast<std::uint16_t>(i + 3), outward);
    if (radiusTop > 0) b.triangle(i, static_cast<std::uint16_t>(i + 3), static_cast<std::uint16_t>(i + 1), outward);
  }
  // Flat caps.
  for (float side : {-1.0f, 1.0f}) {
    float radius = side < 0 ? radiusBottom : radiusTop;
    if (radius <= 0) continue;
    Vec3 n{0, side, 0};
    auto centre = b.vertex({0, 0.5f * side, 0}, n, 0.5f, 0.5f);
    std::uint16_t first = static_cast<std::uint16_t>(b.data.vertices.size());
    for (int seg = 0; seg <= kRoundSegments; ++seg) {
      float a = 2 * kPi * seg / kRoundSegments;
      b.vertex({std::cos(a) * radius, 0.5f * side, std::sin(a) * radius}, n, 0.5f + std::cos(a) * 0.5f,
               0.5f + std::sin(a) * 0.5f);
    }
    for (int seg = 0; seg < kRoundSegments; ++seg)
      b.triangle(centre, static_cast<std::uint16_t>(first + seg), static_cast<std::uint16_t>(first + seg + 1), n);
  }
  return b.data;
}

// A flat unit square with the given normal, in the plane spanned by `s` (u) and `t` (v).
MeshData square(Vec3 n, Vec3 s, Vec3 t) {
  Builder b;
  auto v0 = b.vertex(s * -0.5f + t * -0.5f, n, 0, 0);
  auto v1 = b.vertex(s * 0.5f + t * -0.5f, n, 1, 0);
  auto v2 = b.vertex(s * 0.5f + t * 0.5f, n, 1, 1);
  auto v3 = b.vertex(s * -0.5f + t * 0.5f, n, 0, 1);
  b.quad(v0, v1, v2, v3, n);
  b.data.twoSided = true;
  b.data.edgesOnBounds = true;
  return b.data;
}

// The cylinder turned so that its axis runs along X (a quarter turn about Z keeps the winding).
MeshData wheel() {
  MeshData d = roundSolid(0.5f);
  for (auto& v : d.vertices) {
    float px = v.position[0], py = v.position[1];
    v.position[0] = py;
    v.position[1] = -px;
    float nx = v.normal[0], ny = v.normal[1];
    v.normal[0] = ny;
    v.normal[1] = -nx;
  }
  return d;
}
}  // namespace

std::optional<MeshData> builtinMesh(std::string_view name) {
  if (name == "box") return box();
  if (name == "sphere") return sphere();
  if (name == "cylinder") return roundSolid(0.5f);
  if (name == "cone") return roundSolid(0);
  if (name == "plane") return square({0, 1, 0}, {1, 0, 0}, {0, 0, 1});
  if (name == "quad") return square({0, 0, -1}, {1, 0, 0}, {0, 1, 0});
  if (name == "wheel") return wheel();
  return std::nullopt;
}

}  // namespace engine
