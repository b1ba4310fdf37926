#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/physics/PhysicsWorld.h"

class btCollisionObject;
class btCollisionWorld;
class btSphereShape;

namespace engine {

// Rays and capsule overlaps against a Bullet collision world that report every hit, not only the
// closest; rays sorted by distance. Bullet's own callbacks keep the closest hit or return hits
// unsorted, so these collect everything themselves.
class PhysicsQuery {
 public:
  // The collider behind a hit: a collision object and, for a compound, its child index (-1 for a
  // plain shape). nullptr for objects queries must not find.
  using ColliderOf = std::function<Collider*(const btCollisionObject& object, int childIndex)>;

  PhysicsQuery(btCollisionWorld& world, ColliderOf colliderOf);
  ~PhysicsQuery();

  // `wanted` (may be null: everything) picks the colliders the ray tests and reports.
  std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                     PhysicsWorld::ColliderFilter wanted = nullptr);
  std::vector<RaycastHit> overlapCapsule(Vec3 from, Vec3 to, float radius, unsigned layerMask);

  // A raw hit as Bullet reports it (defined with the collectors).
  struct Candidate;

 private:
  // Turns raw hits into the answer: skips the excluded, unknown and masked-out, then sorts.
  std::vector<RaycastHit> finish(std::vector<Candidate>& candidates, const std::vector<Candidate>& excluded,
                                 float maxDistance, unsigned layerMask, PhysicsWorld::ColliderFilter wanted = nullptr);

  btCollisionWorld& world_;
  ColliderOf colliderOf_;
  std::unique_ptr<btSphereShape> sphere_;
  std::unique_ptr<btCollisionObject> probe_;
};

}  // namespace engine
