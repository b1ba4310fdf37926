#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace engine {

class RigidBody;

enum class ColliderShape { Box, Sphere, Capsule, Cylinder };

// A collision shape on a scene object, scaled by the object's world scale. Without a RigidBody on
// its object or an ancestor it is static: it follows its object's transform. Disabled colliders are
// neither simulated nor hit by queries. `isTrigger` colliders are hit by queries but push nothing.
class Collider : public Component {
 public:
  explicit Collider(ColliderShape shape) : shape_(shape) {}
  ColliderShape shape() const { return shape_; }

  Vec3 center{0, 0, 0};   // local offset
  bool isTrigger = false;

  // The body this collider belongs to, or nullptr for a static collider.
  RigidBody* attachedBody() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  struct State;
  State* state() const { return state_; }

 private:
  friend class PhysicsWorld;
  ColliderShape shape_;
  State* state_ = nullptr;
};

// size: full extents in local units.
class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  Vec3 size{1, 1, 1};
};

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

class CylinderCollider : public Collider {
 public:
  CylinderCollider() : Collider(ColliderShape::Cylinder) {}
  float radius = 0.5f;
  float height = 1;
  int direction = 1;
};

}  // namespace engine
