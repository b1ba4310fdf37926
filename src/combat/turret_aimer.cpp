/*
 * Sets the turret's rotation afresh at each physics step, in one of four ways picked by aiming and
 * noTilt.
 */
#include "combat/turret_aimer.h"

#include "engine/core/Transform.h"

namespace {
// The parent's world angles; a turret without a parent has the world's (all zero).
engine::Vec3 parentAngles(const engine::Transform& t) {
  return t.parent() ? t.parent()->eulerAngles() : engine::Vec3::zero();
}
}  // namespace

void turret_aimer::fixedUpdate() {
  engine::GameObject* target = objectToAimAt.get();
  if (!target) return;
  engine::Transform& t = transform();
  const engine::Vec3 targetPosition = target->transform().position();
  if (aiming && !noTilt) {
    t.lookAt(targetPosition, engine::Vec3::up());
  } else if (aiming && noTilt) {
    // The target is taken at the turret's own height, so the look direction stays level and only
    // the yaw follows it.
    t.lookAt({targetPosition.x, t.position().y, targetPosition.z}, engine::Vec3::up());
    const engine::Vec3 world = t.eulerAngles();
    const engine::Vec3 local = t.localEulerAngles();
    // A level look has no world pitch or roll; written as local angles, those zeros line the
    // turret up with its parent.
    t.setLocalEulerAngles({world.x, local.y, world.z});
  } else if (!aiming && !noTilt) {
    t.setEulerAngles({verticalAim, horizontalAim, parentAngles(t).z});
  } else {
    const engine::Vec3 parent = parentAngles(t);
    t.setEulerAngles({parent.x, horizontalAim, parent.z});
  }
}
