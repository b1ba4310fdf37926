#include "combat/PlayerCharacter.h"

#include <cmath>

#include "combat/CharacterAudioSources.h"
#include "combat/HealthBar.h"
#include "combat/Vehicle.h"
#include "core/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Platform.h"
#include "fx/CameraShake.h"
#include "fx/Effect.h"
#include "level/LevelManager.h"

namespace {

// Radians per second below which a vehicle's body counts as not spinning. A vehicle drives at
// tens of radians per second; one stopped by its explosion settles on the road with a small spin
// left over (up to a few tenths for a long bus), which is no drive to keep.
constexpr float kRestingSpin = 1.0f;

bool soundMuted() { return GameManager::playerData && GameManager::playerData->settingsData.soundMuted; }

// Vibration pulses where the save allows them (its `vibrate` setting).
constexpr int kHitPulseMs = 25;
constexpr int kExplosionPulseMs = 60;
void pulse(engine::Runtime& runtime, int milliseconds) {
  if (GameManager::playerData && GameManager::playerData->settingsData.vibrate) runtime.platform().vibrate(milliseconds);
}

}  // namespace

void PlayerCharacter::init() {
  manager = runtime().findFirst<LevelManager>();
  hasExploded = false;
  if (rb && !isSetup) {
    rb->setMaxAngularVelocity(90000);
    if (graphics) graphicsOffset = graphics->transform().position() - rb->position();
  }
  if (graphics) graphics->setActive(true);
  if (collider) collider->setEnabled(true);
  hitpoints = hitpointsMax;
  if (healthBar) {
    healthBar->gameObject().setActive(true);
    updateHP(1);
  }
  isSetup = true;
}

void PlayerCharacter::setupVehicle() {
  if (!vehicle || !rb) return;
  if (!isVehicleSetup) vehicle->vehicleStartPos = transform().position();
  const engine::Vec3 start = vehicle->vehicleStartPos;
  rb->setPosition({start.x, 0.5f, start.z});
  placeGraphics();
  isPlayer = false;
  isEnemy = false;
  engine::Vec3 axis = engine::Vec3::back();
  if (vehicle->vehicleReversed) {
    if (graphics) graphics->transform().setLocalEulerAngles({0, -90, 0});
    axis = engine::Vec3::forward();
  }
  if (vehicle->useTorque) {
    applyTorque();
    return;
  }
  // A body still spinning from the previous attempt keeps its spin. One stopped by its explosion
  // keeps a tiny residue of spin from the physics, so "at rest" allows for it.
  if (rb->angularVelocity().length() < kRestingSpin) rb->setAngularVelocity(axis * (vehicle->vehicleSpeed * 35));
}

void PlayerCharacter::attack() {
  if (fireEffect) fireEffect->PlayEffects();
}

void PlayerCharacter::damageCharacter(float damage) {
  float effective = hitpoints;
  if (isPlayer || isEnemy) effective = GameManager::holdToFire ? damage : damage * 1.6f;
  hitpoints -= effective;
  updateHP(hitpoints / hitpointsMax);
  if (hitpoints > 0) {
    pulse(runtime(), kHitPulseMs);
    return;
  }
  explode(true);
  if (isEnemy) {
    if (isBoss && manager) manager->gameOver(true, false);
    return;
  }
  if (manager) manager->gameOver(false, false);
}

void PlayerCharacter::explode(bool playSound) {
  if (hasExploded) return;
  hasExploded = true;
  pulse(runtime(), kExplosionPulseMs);
  if (collider) collider->setEnabled(false);
  if (playSound && !soundMuted() && !vehicle && audioSources && audioSources->soundExplode)
    audioSources->soundExplode->play();
  if (healthBar) healthBar->gameObject().setActive(false);
  if (rb) {
    rb->setAngularVelocity(engine::Vec3::zero());
    rb->setVelocity(engine::Vec3::zero());
  }
  if (graphics) graphics->setActive(false);
  if (explodeEffect) {
    engine::Transform& fx = explodeEffect->transform();
    engine::Vec3 at = fx.position();
    if (graphics) at.x = graphics->transform().position().x;
    fx.setPosition(at);
    explodeEffect->PlayEffects();
  }
  if (isBoss)
    CameraShake::kickIn(runtime(), CameraShake::kBossShare, CameraShake::kBossSeconds);
  else
    CameraShake::kickIn(runtime(), CameraShake::kExplosionShare, CameraShake::kExplosionSeconds);
}

void PlayerCharacter::updateHP(float progress) {
  if (healthBar) healthBar->setProgress(progress);
}

void PlayerCharacter::applyTorque() {
  vehicleTorqueTimer = 0;
  const engine::Vec3 axis = vehicle->vehicleReversed ? engine::Vec3::forward() : engine::Vec3::back();
  rb->setVelocity(engine::Vec3::zero());
  rb->setAngularVelocity(engine::Vec3::zero());
  rb->addTorque(axis * (vehicle->torqueForce * 2000));
}

void PlayerCharacter::placeGraphics() {
  if (graphics && rb) graphics->transform().setPosition(rb->position() + graphicsOffset - engine::Vec3::right() * 0.8f);
}

// Wraps a vehicle around its road: once the model passes the road's end in its direction of travel,
// the body jumps to the other end and drives on with its velocity and spin.
void PlayerCharacter::fixedUpdate() {
  if (!vehicle || !rb || !graphics) return;
  if (vehicle->useTorque) rb->setAngularDrag(3.5f);
  const float road = vehicle->roadDistance;
  const engine::Vec3 model = graphics->transform().position();
  const bool reversed = vehicle->vehicleReversed;
  if (reversed ? model.x > -road : model.x < road) return;
  const float x = reversed ? 1.13f * road - std::fabs(rb->position().x + road) : -road;
  rb->setPosition({x, 0, model.z});
  // The model follows at once, so that a second physics step in the same frame reads where the
  // vehicle is now rather than where it was before the jump.
  placeGraphics();
}

void PlayerCharacter::lateUpdate() {
  if (rb) placeGraphics();
  if (!hasExploded && vehicle && vehicle->useTorque && rb) {
    vehicleTorqueTimer += runtime().time().deltaTime;
    if (vehicleTorqueTimer >= vehicle->torqueCD) applyTorque();
  }
}
