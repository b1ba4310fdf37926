#pragma once

#include <string>
#include <vector>

#include "combat/BulletTypes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
class AudioSource;
class Light;
class MeshRenderer;
class ParticleSystem;
class RigidBody;
}  // namespace engine

class BulletHitbox;
class Effect;
class LevelManager;
class PlayerCharacter;

// A tank shell. Once set up it flies along world +Z at 25 units per second and every physics step
// meets whatever a sphere of radius 0.1 along the path it travelled in that step touches. During play it damages
// the tanks (never the player's) and vehicles it meets; before the first shot and after the end it
// reacts to obstacles only. On a hit it explodes and removes its object a second later.
class Bullet : public engine::Component {
 public:
  static constexpr float kFlightSpeed = 25;   // world units per second along +Z
  static constexpr float kSweepRadius = 0.1f;

  engine::Ref<engine::RigidBody> rb;
  engine::Ref<engine::GameObject> bulletTransform;  // the visible shell; its position is the shell's
  engine::Ref<Effect> explodeParticles;
  engine::Ref<engine::ParticleSystem> trailParticles;  // optional
  std::string explodeSound;                            // carried
  std::string vehicleHitSound;  // optional: the clip the hit sound plays when the shell meets a vehicle
  engine::Ref<engine::GameObject> shooterObject;       // carried
  engine::Ref<engine::MeshRenderer> renderer;          // carried
  engine::Ref<BulletHitbox> bulletHitbox;
  engine::Ref<engine::Light> light;                    // optional
  float speed = 25;                                    // divided by customScaling; not the flight speed
  float damage = 1;
  bool hasExploded = false;
  bool isSetup = false;
  bool isDisabled = false;
  bool hasBounced = false;
  bool destroyObstacles = true;
  bool penetrateArmor = false;
  bool alertEnemies = true;
  bool explodeOnHitHumans = true;
  bool goThrough = false;
  float bulletDamage = 1;
  engine::Ref<engine::GameObject> bulletRenderer;      // carried
  BulletTypes bulletType = BulletTypes::BULLET;
  float alertRange = 0.8f;
  float aoeEffect = 0;
  float lifeTime = 0;
  float customScaling = 1;
  int sniperCombo = 0;
  bool explodeOnMiss = false;
  float lifeTimeTarget = 10;                           // carried: a shell has no life-time limit
  bool collideWithShooter = false;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<LevelManager> manager;

  // Once, right after the level driver created and placed the shell.
  void setup();
  // Stops the trail and light, plays the sound (unless muted or not asked for) and the explosion at
  // `pos`, hides the shell and removes its object one second later. Once only; `animate` is carried.
  void explode(bool animate, engine::Vec3 pos, bool playSound);

  // What a shell's sphere meets on its way from `from` to `to`, nearest to `to` first.
  static std::vector<engine::RaycastHit> sweep(engine::PhysicsWorld& world, engine::Vec3 from, engine::Vec3 to);
  // The character a hit object stands for: its own PlayerCharacter, else the one its VehicleCollider
  // names; nullptr for anything else.
  static PlayerCharacter* hitCharacter(engine::GameObject& object);

  void fixedUpdate() override;

 private:
  engine::Vec3 position() const;

  bool isShooterPlayer = false;
  bool trailParticlesVisible = false;
  engine::Vec3 lastPos;
};
