#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace engine {

class PhysicsWorld;

// A simulated body on its object; the colliders on the same object (and on descendants without a
// body of their own) form its shape. Velocities in world units and radians per second.
class RigidBody : public Component {
 public:
  // ---- settings (content) ----
  float mass = 1;
  float drag = 0;                  // linear drag per second
  float angularDrag = 0.05f;       // angular drag per second
  float maxAngularVelocity = 7;    // radians per second
  bool useGravity = true;
  bool isKinematic = false;
  float friction = 0.6f;           // of the body's colliders
  float rollingFriction = 0;

  // ---- state ----
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  void setAngularDrag(float perSecond);
  void setMaxAngularVelocity(float radiansPerSecond);
  // Adds a torque applied as a continuous force over the next physics step (newton-metres).
  void addTorque(Vec3 torque);
  void addForce(Vec3 force);
  // Teleports the body (and its object) to a world position; velocities are kept.
  void setPosition(Vec3 world);
  Vec3 position() const;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  struct State;  // the physics engine's side, owned by the physics world
  State* state() const { return state_; }

 private:
  friend class PhysicsWorld;
  State* state_ = nullptr;
};

}  // namespace engine
