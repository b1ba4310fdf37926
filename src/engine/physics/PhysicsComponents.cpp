/*
 * Registers the rigid body and the four collider types with the ComponentRegistry, each under the
 * name content files use and with the fields they may set. RigidBody fields are bound to its data
 * members, while collider fields go through setting(), so that each value read calls the setter
 * and with it settingsChanged().
 */
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

// A serialised field written through its component's setter, e.g. setting("size", &BoxCollider::setSize).
template <class T, class V>
ContentField setting(std::string name, void (T::*set)(V)) {
  // The lambda keeps its own copy of the setter pointer, since it runs after setting() has
  // returned. The cast to T is unchecked, so a field may only be listed for T or a class derived
  // from it.
  return {std::move(name), [set](Component& c, const nlohmann::json& j, const ReadContext& ctx) {
            V value{};
            ContentValue<V>::read(j, value, ctx);
            (static_cast<T&>(c).*set)(value);
          }};
}

}  // namespace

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
  // The first two name base class setters, so T is Collider there and the cast holds for each
  // collider type.
  registry.add<BoxCollider>("BoxCollider", {setting("center", &Collider::setCenter),
                                            setting("isTrigger", &Collider::setTrigger),
                                            setting("size", &BoxCollider::setSize)});
  registry.add<SphereCollider>("SphereCollider", {setting("center", &Collider::setCenter),
                                                  setting("isTrigger", &Collider::setTrigger),
                                                  setting("radius", &SphereCollider::setRadius)});
  // Capsules and cylinders take the same fields; a direction outside 0 to 2 is stored as read and
  // clamped in ColliderGeometry::of().
  const auto axial = [] {
    return std::vector<ContentField>{setting("center", &Collider::setCenter), setting("isTrigger", &Collider::setTrigger),
                                     setting("radius", &AxialCollider::setRadius),
                                     setting("height", &AxialCollider::setHeight),
                                     setting("direction", &AxialCollider::setDirection)};
  };
  registry.add<CapsuleCollider>("CapsuleCollider", axial());
  registry.add<CylinderCollider>("CylinderCollider", axial());
}

}  // namespace engine
