#pragma once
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
  Vec3 point;
  Vec3 normal;
  float distance = 0;            // along the query's direction from its origin
  GameObject& gameObject() const;
};

// The physics simulation of a runtime (Bullet), stepped in the physics-step phase after every
// component's fixedUpdate. Reach it with runtime.system<PhysicsWorld>().
class PhysicsWorld : public RuntimeSystem {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // Every collider a sphere of `radius` touches when swept from `origin` along `direction` (any
  // length; normalised here) over `maxDistance`, sorted by distance. A collider the sphere already
  // overlaps at the origin is not reported. Disabled colliders and layers outside `layerMask` are
  // skipped.
  std::vector<RaycastHit> sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                        unsigned layerMask = Layers::DefaultRaycastMask);
  // Every collider the ray crosses within `maxDistance`, sorted by distance.
  std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                     unsigned layerMask = Layers::DefaultRaycastMask);

  void fixedStep(float dt) override;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  Runtime& runtime_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
