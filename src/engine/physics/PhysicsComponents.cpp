#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

// Component types of this subsystem that content files may name.
void registerPhysicsComponents(ComponentRegistry& registry) {
  registry.add<RigidBody>("RigidBody", {field("mass", &RigidBody::mass), field("drag", &RigidBody::drag),
                                        field("angularDrag", &RigidBody::angularDrag),
                                        field("maxAngularVelocity", &RigidBody::maxAngularVelocity),
                                        field("useGravity", &RigidBody::useGravity),
                                        field("isKinematic", &RigidBody::isKinematic),
                                        field("friction", &RigidBody::friction),
                                        field("rollingFriction", &RigidBody::rollingFriction),
                                        field("constraints", &RigidBody::constraints)});
  registry.add<BoxCollider>("BoxCollider", {field("center", &BoxCollider::center), field("isTrigger", &BoxCollider::isTrigger),
                                            field("size", &BoxCollider::size)});
  registry.add<SphereCollider>("SphereCollider", {field("center", &SphereCollider::center),
                                                  field("isTrigger", &SphereCollider::isTrigger),
                                                  field("radius", &SphereCollider::radius)});
  registry.add<CapsuleCollider>("CapsuleCollider", {field("center", &CapsuleCollider::center),
                                                    field("isTrigger", &CapsuleCollider::isTrigger),
                                                    field("radius", &CapsuleCollider::radius),
                                                    field("height", &CapsuleCollider::height),
                                                    field("direction", &CapsuleCollider::direction)});
  registry.add<CylinderCollider>("CylinderCollider", {field("center", &CylinderCollider::center),
                                                      field("isTrigger", &CylinderCollider::isTrigger),
                                                      field("radius", &CylinderCollider::radius),
                                                      field("height", &CylinderCollider::height),
                                                      field("direction", &CylinderCollider::direction)});
}

}  // namespace engine
