#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace engine {

class PhysicsWorld;
class RigidBody;

enum class ColliderShape { Box, Sphere, Capsule, Cylinder };

// A collision shape on a scene object, scaled by the object's world scale. Its settings change
// through setters, which let the world know, so that the world reads a static collider again only
// when it or its transform changed.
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

  // Offset in the object's local units.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center) {
    center_ = center;
    settingsChanged();
  }
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger) {
    isTrigger_ = trigger;
    settingsChanged();
  }

  // The body this collider belongs to, or nullptr for a static (or disabled) collider.
  RigidBody* attachedBody() const;

  void onEnable() override;
  void onDisable() override;

  // The physics world's side of the collider, owned by the world; nullptr while disabled.
  struct State;
  State* state() const { return state_; }

 protected:
  // Tells the world (while registered) that a setting changed, before its next step or query.
  void settingsChanged() {
    if (state_) noteSettingsChanged();
  }

 private:
  friend class PhysicsWorld;
  void noteSettingsChanged();
  ColliderShape shape_;
  Vec3 center_{0, 0, 0};
  bool isTrigger_ = false;
  PhysicsWorld* world_ = nullptr;
  State* state_ = nullptr;
};

// size: full extents in local units.
class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  Vec3 size() const { return size_; }
  void setSize(Vec3 size) {
    size_ = size;
    settingsChanged();
  }

 private:
  Vec3 size_{1, 1, 1};
};

// radius: scaled by the largest axis of the object's world scale.
class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  float radius() const { return radius_; }
  void setRadius(float radius) {
    radius_ = radius;
    settingsChanged();
  }

 private:
  float radius_ = 0.5f;
};

// What capsules and cylinders share: a radius and a height along the local axis `direction`
// (0 = X, 1 = Y, 2 = Z).
class AxialCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius) {
    radius_ = radius;
    settingsChanged();
  }
  float height() const { return height_; }
  void setHeight(float height) {
    height_ = height;
    settingsChanged();
  }
  int direction() const { return direction_; }
  void setDirection(int direction) {
    direction_ = direction;
    settingsChanged();
  }

 protected:
  AxialCollider(ColliderShape shape, float height) : Collider(shape), height_(height) {}

 private:
  float radius_ = 0.5f;
  float height_;
  int direction_ = 1;
};

// The height includes the caps; 2 until set.
class CapsuleCollider : public AxialCollider {
 public:
  CapsuleCollider() : AxialCollider(ColliderShape::Capsule, 2) {}
};

// 1 high until set.
class CylinderCollider : public AxialCollider {
 public:
  CylinderCollider() : AxialCollider(ColliderShape::Cylinder, 1) {}
};

}  // namespace engine
