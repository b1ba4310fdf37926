#include "autoplay/FreeProbes.h"

#include <algorithm>

#include "combat/Bullet.h"
#include "combat/PlayerCharacter.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

size_t FreeProbes::launch(engine::Vec3 from, engine::Vec3 velocity, float endZ) {
  Flight f;
  f.position = f.lastPosition = from;
  f.velocity = velocity;
  f.endZ = endZ;
  flights_.push_back(std::move(f));
  return flights_.size() - 1;
}

// Before the physics step, as a shell's sweep: the path from the last step's position to this
// one's; then the flight moves on as the step would move a shell's body.
void FreeProbes::fixedUpdate() {
  const int frame = runtime().time().frameCount;
  const float dt = runtime().time().deltaTime;
  engine::PhysicsWorld& world = runtime().system<engine::PhysicsWorld>();
  for (Flight& f : flights_) {
    if (f.retired) continue;
    for (const engine::RaycastHit& hit : Bullet::sweep(world, f.lastPosition, f.position)) {
      if (!hit.collider || !hit.collider->alive()) continue;
      PlayerCharacter* c = Bullet::hitCharacter(hit.gameObject());
      if (!c || c->isPlayer) continue;
      if (std::none_of(f.meetings.begin(), f.meetings.end(), [c](const ShotProbe::Meeting& m) { return m.character == c; }))
        f.meetings.push_back({c, frame});
    }
    if (f.position.z > f.endZ) {
      f.retired = true;
      continue;
    }
    f.lastPosition = f.position;
    f.position = f.position + f.velocity * dt;
  }
}
