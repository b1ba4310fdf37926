#include "engine/physics/RigidBody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// A body destroyed without its disable call (the runtime going away) still leaves the world.
RigidBody::~RigidBody() {
  if (state_ && world_) world_->removeBody(*this);
}

void RigidBody::onEnable() { runtime().system<PhysicsWorld>().addBody(*this); }

void RigidBody::onDisable() {
  if (world_) world_->removeBody(*this);
}

Vec3 RigidBody::velocity() const { return state_ ? world_->bodyVelocity(*this) : velocity_; }

void RigidBody::setVelocity(Vec3 v) {
  if (state_)
    world_->setBodyVelocity(*this, v);
  else
    velocity_ = v;
}

Vec3 RigidBody::angularVelocity() const { return state_ ? world_->bodyAngularVelocity(*this) : angularVelocity_; }

void RigidBody::setAngularVelocity(Vec3 w) {
  if (state_)
    world_->setBodyAngularVelocity(*this, w);
  else
    angularVelocity_ = w;
}

// Out of the world a body feels no force: what is added then is dropped.
void RigidBody::addTorque(Vec3 torque) {
  if (state_) world_->addBodyTorque(*this, torque);
}

void RigidBody::setPosition(Vec3 world) {
  if (state_)
    world_->setBodyPosition(*this, world);
  else
    transform().setPosition(world);
}

Vec3 RigidBody::position() const { return state_ ? world_->bodyPosition(*this) : transform().position(); }

}  // namespace engine
