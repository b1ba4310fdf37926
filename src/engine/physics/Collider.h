#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace engine {

class PhysicsWorld;
class RigidBody;

enum class ColliderShape { Box, Sphere, Capsule, Cylinder };

// A collision shape on a scene object, scaled by the object's world scale.
//
// With a RigidBody on its own object or on an ancestor (the nearest one wins) it is part of that
// body's shape (a compound of every such collider) and moves with the body. Otherwise it is static:
// it follows its object's transform, which game code may move freely; the world reads the transform
// before every physics step and every query. Disabled colliders (or colliders on inactive objects)
// are out of the world: neither simulated nor hit by queries. `isTrigger` colliders are hit by
// queries but push nothing (a body pushes nothing only when all of its colliders are triggers).
class Collider : public Component {
 public:
  explicit Collider(ColliderShape shape) : shape_(shape) {}
  ~Collider() override;
  ColliderShape shape() const { return shape_; }

  Vec3 center{0, 0, 0};   // offset in the object's local units
  bool isTrigger = false;

  // The body this collider belongs to, or nullptr for a static (or disabled) collider.
  RigidBody* attachedBody() const;

  void onEnable() override;
  void onDisable() override;

  // The physics world's side of the collider, owned by the world; nullptr while disabled.
  struct State;
  State* state() const { return state_; }

 private:
  friend class PhysicsWorld;
  ColliderShape shape_;
  PhysicsWorld* world_ = nullptr;
  State* state_ = nullptr;
};

// size: full extents in local units.
class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  Vec3 size{1, 1, 1};
};

// radius: scaled by the largest axis of the object's world scale.
class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  float radius = 0.5f;
};

// Along the local axis `direction` (0 = X, 1 = Y, 2 = Z); height includes the caps.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(ColliderShape::Capsule) {}
  float radius = 0.5f;
  float height = 2;
  int direction = 1;
};

// Along the local axis `direction` (0 = X, 1 = Y, 2 = Z).
class CylinderCollider : public Collider {
 public:
  CylinderCollider() : Collider(ColliderShape::Cylinder) {}
  float radius = 0.5f;
  float height = 1;
  int direction = 1;
};

}  // namespace engine
