#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace engine {

class PhysicsWorld;

// A simulated body on its object; the colliders on the same object and on descendants without a
// body of their own form its shape. Its pose is the object's world position and rotation: the world
// writes it back to the transform after every physics step, and an object moved through its
// transform is teleported there at the next step. A body without colliders still simulates but
// collides with nothing and no query finds it. The centre of mass is the object's origin.
// Velocities in world units and radians per second.
class RigidBody : public Component {
 public:
  ~RigidBody() override;

  // ---- settings (content; changes apply at the next physics step) ----
  float mass = 1;
  float drag = 0;                  // linear drag per second
  float angularDrag = 0.05f;       // angular drag per second
  float maxAngularVelocity = 7;    // radians per second
  bool useGravity = true;
  bool isKinematic = false;        // moved only by its transform; pushes dynamic bodies
  float friction = 0.6f;           // of the body against static colliders; body on body multiplies
  float rollingFriction = 0;
  // World axes the body may not move along or turn about: a sum of Freeze values. A cylinder
  // rolling on its side needs its tilting turns frozen to stay upright at speed: Bullet finds one
  // contact point a step on its rim, and at tens of radians per second the wheel topples.
  enum Freeze {
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
  };
  int constraints = 0;

  // ---- state ----
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  void setAngularDrag(float perSecond) { angularDrag = perSecond; }
  void setMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity = radiansPerSecond; }
  // Adds a torque (newton-metres) applied as a continuous force over the next physics step only.
  void addTorque(Vec3 torque);
  // Teleports the body and its object to a world position; rotation and velocities are kept.
  void setPosition(Vec3 world);
  Vec3 position() const;

  void onEnable() override;
  void onDisable() override;

  // The physics world's side of the body, owned by the world; nullptr while disabled. While there
  // is none, velocities are kept here and handed to the body when it enters the world.
  struct State;
  State* state() const { return state_; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  State* state_ = nullptr;
  Vec3 velocity_{};
  Vec3 angularVelocity_{};
};

}  // namespace engine
