/*
 * Flies the path of a shell with Bullet's own sweep and character lookup, so its meetings follow
 * the same geometry as a real shot; until begin supplies a body, each physics step does nothing.
 */
#include "autoplay/ShotProbe.h"

#include <algorithm>

#include "combat/Bullet.h"
#include "combat/PlayerCharacter.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

void ShotProbe::begin(engine::GameObject& flyingObject, float retireZ) {
  body_ = &flyingObject;
  endZ_ = retireZ;
  lastPos_ = flyingObject.transform().position();
  retired_ = false;
  meetings_.clear();
}

void ShotProbe::fixedUpdate() {
  if (retired_ || !body_) return;
  const engine::Vec3 p = body_->transform().position();
  const int frame = runtime().time().frameCount;
  for (const engine::RaycastHit& hit : Bullet::sweep(runtime().system<engine::PhysicsWorld>(), lastPos_, p)) {
    if (!hit.collider || !hit.collider->alive()) continue;
    PlayerCharacter* c = Bullet::hitCharacter(hit.gameObject());
    if (!c || c->isPlayer) continue;
    const bool known = std::any_of(meetings_.begin(), meetings_.end(), [c](const Meeting& m) { return m.character == c; });
    if (!known) meetings_.push_back({c, frame});
  }
  // The next sweep starts where this one ended, leaving no gap between steps. Retirement is tested
  // last, so the step that crosses endZ_ still records its meetings.
  lastPos_ = p;
  if (p.z > endZ_) retired_ = true;
}
