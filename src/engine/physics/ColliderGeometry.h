#pragma once
#include <memory>

#include "engine/core/Vec3.h"
#include "engine/physics/Collider.h"

class btCollisionShape;

namespace engine {

// The world-sized dimensions of a collider's shape (its settings times the object's world scale),
// and the Bullet shape made from them. Two equal geometries make the same shape, so the world
// rebuilds a shape only when its geometry changes.
class ColliderGeometry {
 public:
  static ColliderGeometry of(const Collider& collider, Vec3 worldScale);

  // A new Bullet shape centred on its own origin, owned by the caller.
  std::unique_ptr<btCollisionShape> createShape() const;
  // Cubic world units; splits a body's mass between its colliders.
  float volume() const;

  bool operator==(const ColliderGeometry&) const = default;

  ColliderShape shape = ColliderShape::Box;
  // Box: half extents. Sphere: x = radius. Capsule and cylinder: x = radius, y = half the height.
  Vec3 extents;
  int direction = 1;  // capsule and cylinder axis: 0 = X, 1 = Y, 2 = Z
};

}  // namespace engine
