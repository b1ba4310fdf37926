#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/core/Vec3.h"
#include "engine/physics/Layers.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;
class Runtime;

// One hit of a query.
struct RaycastHit {
  Collider* collider = nullptr;  // valid until the end of the frame
  Vec3 point;                    // on the collider's surface
  Vec3 normal;                   // the surface normal there
  float distance = 0;            // how far the ray (or the sphere's centre) travelled from the origin
  GameObject& gameObject() const;
};

// The physics simulation of a runtime (Bullet), stepped in the physics-step phase after every
// component's fixedUpdate. Reach it with runtime.system<PhysicsWorld>().
//
// Before every step and every query the world reads what game code changed: colliders and bodies
// enabled or disabled, static colliders and kinematic bodies moved through their transforms (and,
// before a step, dynamic bodies moved through their transforms). A query re-reads poses only when
// some transform of the runtime changed since they were last read. After a step
// it writes the dynamic bodies' poses back to their objects' transforms.
class PhysicsWorld : public RuntimeSystem {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;

  // World units per second squared; (0, -9.81, 0) until set.
  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // Every collider the ray crosses within `maxDistance`, sorted by distance; a collider that holds
  // the origin is not reported. With `wanted`, only the colliders it accepts are reported and the
  // rest are not tested at all, which spares the ray's exact test of everything else on its way;
  // each collider's own hit is the same as without the filter.
  using ColliderFilter = bool (*)(const Collider& collider);
  std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                     unsigned layerMask = Layers::DefaultRaycastMask, ColliderFilter wanted = nullptr);

  // Every collider that a capsule of `radius` around the segment `from`-`to` (a sphere when they
  // meet) touches or holds, once each, at distance 0: what a sphere moving along the segment would
  // meet, including what already holds its start. Disabled colliders and layers outside `layerMask`
  // are skipped.
  std::vector<RaycastHit> overlapCapsule(Vec3 from, Vec3 to, float radius, unsigned layerMask = Layers::DefaultRaycastMask);

  void fixedStep(float dt) override;

  // Collision objects in the Bullet world (bodies and static colliders), after bringing the world
  // up to date. For diagnostics and tests.
  std::size_t collisionObjectCount();

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  friend class Collider;
  friend class RigidBody;
  // The components' entry points: they register while enabled and forward their state calls here.
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  RigidBody* attachedBody(const Collider& collider);
  void addBody(RigidBody& body);
  void removeBody(RigidBody& body);
  Vec3 bodyVelocity(const RigidBody& body) const;
  void setBodyVelocity(RigidBody& body, Vec3 v);
  Vec3 bodyAngularVelocity(const RigidBody& body) const;
  void setBodyAngularVelocity(RigidBody& body, Vec3 w);
  void addBodyTorque(RigidBody& body, Vec3 torque);
  void setBodyPosition(RigidBody& body, Vec3 world);
  Vec3 bodyPosition(const RigidBody& body) const;

  Runtime& runtime_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
