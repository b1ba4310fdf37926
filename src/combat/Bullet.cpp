#include "combat/Bullet.h"

#include "combat/BulletHitbox.h"
#include "combat/ObstacleHitbox.h"
#include "combat/PlayerCharacter.h"
#include "combat/VehicleCollider.h"
#include "core/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "fx/CameraShake.h"
#include "fx/Effect.h"
#include "level/LevelManager.h"

engine::Vec3 Bullet::position() const {
  return bulletTransform ? bulletTransform->transform().position() : transform().position();
}

void Bullet::setup() {
  manager = runtime().findFirst<LevelManager>();
  if (explodeParticles) explodeParticles->gameObject().setActive(false);
  collideWithShooter = false;
  speed = speed * (1 / customScaling);
  if (light) light->setEnabled(true);
  // Straight down the firing line, whatever the shell's own orientation.
  if (rb) rb->setVelocity({0, 0, kFlightSpeed});
  if (trailParticles) trailParticles->play();
  trailParticlesVisible = true;
  if (bulletHitbox) bulletHitbox->bullet = this;
  lastPos = position();
  isSetup = true;
}

// What the shell met in one step: every collider that a sphere of the shell's radius moving along
// the step's path touches where everything stands now. Taken as one capsule around the path, this
// also finds a collider that already holds the path's start or the shell itself - a car that drove
// into a shell from the side, or into a resting one - which a sweep would leave out.
std::vector<engine::RaycastHit> Bullet::sweep(engine::PhysicsWorld& world, engine::Vec3 from, engine::Vec3 to) {
  return world.overlapCapsule(from, to, kSweepRadius);
}

PlayerCharacter* Bullet::hitCharacter(engine::GameObject& object) {
  if (PlayerCharacter* c = object.getComponent<PlayerCharacter>()) return c;
  if (VehicleCollider* v = object.getComponent<VehicleCollider>()) return v->character.get();
  return nullptr;
}

// Every physics step: what the shell met on the path it travelled in the last step.
void Bullet::fixedUpdate() {
  if (!isSetup || hasExploded) return;
  const engine::Vec3 p = position();
  const bool running = manager && manager->gameStarted;
  for (const engine::RaycastHit& hit : sweep(runtime().system<engine::PhysicsWorld>(), lastPos, p)) {
    if (!hit.collider || !hit.collider->alive()) continue;
    engine::GameObject& o = hit.gameObject();
    if (running) {
      PlayerCharacter* c = hitCharacter(o);
      if (!c || c->isPlayer || c->hasExploded) continue;
      // Every character met in this step takes its hit; the shell explodes at the first only. A
      // vehicle blows up silently itself: the shell's hit carries the crash of its metal instead.
      if (c->vehicle && !hasExploded && audioSource && !vehicleHitSound.empty())
        if (auto clip = runtime().system<engine::AudioSystem>().clip(vehicleHitSound)) audioSource->clip = clip;
      explode(false, p, true);
      c->damageCharacter(1);
    } else if (o.getComponent<ObstacleHitbox>()) {
      explode(false, p, true);
    }
  }
  lastPos = p;
}

void Bullet::explode(bool animate, engine::Vec3 pos, bool playSound) {
  (void)animate;
  if (hasExploded) return;
  if (trailParticles) trailParticles->stop();
  if (light) light->setEnabled(false);
  const bool muted = GameManager::playerData && GameManager::playerData->settingsData.soundMuted;
  if (playSound && !muted && audioSource) {
    audioSource->transform().setPosition(position());
    audioSource->play();
  }
  if (playSound) CameraShake::kickIn(runtime(), CameraShake::kHitShare, CameraShake::kHitSeconds);
  hasExploded = true;
  if (explodeParticles) {
    explodeParticles->gameObject().setActive(true);
    explodeParticles->transform().setPosition(pos);
    explodeParticles->PlayEffects();
  }
  if (bulletTransform) bulletTransform->setActive(false);
  runtime().destroy(&gameObject(), 1.0f);
}
