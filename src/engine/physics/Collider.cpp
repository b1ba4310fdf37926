#include "engine/physics/Collider.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// A collider destroyed without its disable call (the runtime going away) still leaves the world.
Collider::~Collider() {
  if (state_ && world_) world_->removeCollider(*this);
}

RigidBody* Collider::attachedBody() const { return state_ && world_ ? world_->attachedBody(*this) : nullptr; }

void Collider::onEnable() { runtime().system<PhysicsWorld>().addCollider(*this); }

void Collider::onDisable() {
  if (world_) world_->removeCollider(*this);
}

}  // namespace engine
