/*
 * Turns a collider's settings and world scale into plain dimensions, and those into a Bullet shape
 * or a volume. of() does all the scaling and also settles signs, axis numbers and tiny sizes, so
 * createShape() and volume() work from shape, extents and direction alone. What extents holds
 * depends on the shape, so the three methods have to agree on it.
 */
#include "engine/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Smallest dimension a shape gets: Bullet's convex algorithms need some volume.
constexpr float kMinimumExtent = 1e-4f;

float axis(Vec3 v, int index) { return index == 0 ? v.x : index == 2 ? v.z : v.y; }

// The two scale factors across a capsule or cylinder's axis; its radius follows the larger one.
float crossScale(Vec3 s, int direction) {
  switch (direction) {
    case 0: return std::max(s.y, s.z);
    case 2: return std::max(s.x, s.y);
    default: return std::max(s.x, s.z);
  }
}

}  // namespace

ColliderGeometry ColliderGeometry::of(const Collider& collider, Vec3 worldScale) {
  // A mirrored object has a negative scale; only its size matters here.
  Vec3 s{std::fabs(worldScale.x), std::fabs(worldScale.y), std::fabs(worldScale.z)};
  ColliderGeometry g;
  g.shape = collider.shape();
  switch (collider.shape()) {
    case ColliderShape::Box: {
      // The casts in this switch rely on each collider class passing its own shape value to the
      // Collider constructor.
      Vec3 size = static_cast<const BoxCollider&>(collider).size();
      g.extents = scaled(Vec3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}, s) * 0.5f;
      break;
    }
    case ColliderShape::Sphere: {
      float r = std::fabs(static_cast<const SphereCollider&>(collider).radius());
      g.extents = {r * std::max({s.x, s.y, s.z}), 0, 0};
      break;
    }
    case ColliderShape::Capsule: {
      const auto& c = static_cast<const CapsuleCollider&>(collider);
      g.direction = std::clamp(c.direction(), 0, 2);
      // Radius 0.5 and height 2 along Y under scale (1, 3, 2) give radius 0.5 * 2 = 1 and half
      // height 2 * 3 * 0.5 = 3.
      g.extents = {std::fabs(c.radius()) * crossScale(s, g.direction), std::fabs(c.height()) * axis(s, g.direction) * 0.5f, 0};
      break;
    }
    case ColliderShape::Cylinder: {
      const auto& c = static_cast<const CylinderCollider&>(collider);
      g.direction = std::clamp(c.direction(), 0, 2);
      g.extents = {std::fabs(c.radius()) * crossScale(s, g.direction), std::fabs(c.height()) * axis(s, g.direction) * 0.5f, 0};
      break;
    }
  }
  // Components a shape leaves at 0 are raised too, to the same value each time, so they never make
  // two equal shapes compare different.
  g.extents = {std::max(g.extents.x, kMinimumExtent), std::max(g.extents.y, kMinimumExtent),
               std::max(g.extents.z, kMinimumExtent)};
  return g;
}

std::unique_ptr<btCollisionShape> ColliderGeometry::createShape() const {
  switch (shape) {
    // Boxes and cylinders keep Bullet's margin inside their extents (thinned for small shapes), so
    // they collide at their exact size.
    case ColliderShape::Box:
      return std::make_unique<btBoxShape>(btVector3(extents.x, extents.y, extents.z));
    case ColliderShape::Sphere:
      return std::make_unique<btSphereShape>(extents.x);
    case ColliderShape::Capsule: {
      // Bullet's capsule height is the straight part between the caps; a capsule shorter than
      // its diameter is a sphere.
      float radius = extents.x;
      // Radius 1 and half height 3 leave 6 - 2 = 4 between the caps; half height 0.5 would give
      // -1, which becomes 0.
      float straight = std::max(2 * extents.y - 2 * radius, 0.0f);
      if (direction == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
      if (direction == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
      return std::make_unique<btCapsuleShape>(radius, straight);
    }
    case ColliderShape::Cylinder: {
      float r = extents.x, h = extents.y;
      // Bullet takes half extents in X, Y, Z order, so h goes in the slot of the cylinder's axis.
      if (direction == 0) return std::make_unique<btCylinderShapeX>(btVector3(h, r, r));
      if (direction == 2) return std::make_unique<btCylinderShapeZ>(btVector3(r, r, h));
      return std::make_unique<btCylinderShape>(btVector3(r, h, r));
    }
  }
  return std::make_unique<btSphereShape>(extents.x);
}

float ColliderGeometry::volume() const {
  switch (shape) {
    case ColliderShape::Box: return 8 * extents.x * extents.y * extents.z;
    case ColliderShape::Sphere: return 4.0f / 3.0f * kPi * extents.x * extents.x * extents.x;
    case ColliderShape::Capsule: {
      float r = extents.x;
      // The same cut-off as in createShape(), so that the volume is that of the shape Bullet gets.
      float straight = std::max(2 * extents.y - 2 * r, 0.0f);
      return kPi * r * r * straight + 4.0f / 3.0f * kPi * r * r * r;
    }
    case ColliderShape::Cylinder: return kPi * extents.x * extents.x * 2 * extents.y;
  }
  return 0;
}

}  // namespace engine
