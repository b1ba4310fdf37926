#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

class CharacterAudioSources;
class Effect;
class HealthBar;
class LevelManager;
class Vehicle;

// A tank or a traffic vehicle of a level: the player's tank (isPlayer), an enemy tank (isEnemy; one of
// them the boss) or, with neither flag, a traffic vehicle carrying a Vehicle and rolling along its
// road on a spinning rigid body. Holds hitpoints, takes damage from shells, explodes and tells the
// level driver when the level is decided: the boss won, the player's tank or a vehicle lost.
class PlayerCharacter : public engine::Component {
 public:
  float attackRate = 1;                                // carried; the level driver owns the fire rate
  engine::Ref<engine::GameObject> graphics;            // the visible model
  engine::Ref<engine::GameObject> bulletSpawnPoint;    // where this tank's shells start
  engine::Ref<Effect> fireEffect;
  engine::Ref<Effect> explodeEffect;
  engine::Ref<engine::RigidBody> rb;                   // the rolling body of a vehicle, optional
  engine::Ref<engine::Collider> collider;              // what shells detect
  engine::Ref<engine::Collider> rbCollider;            // carried
  bool hasExploded = false;
  bool isPlayer = false;
  bool isEnemy = false;
  bool isBoss = false;
  float hitpoints = 0;
  float hitpointsMax = 1;
  engine::Ref<HealthBar> healthBar;                    // optional
  engine::Ref<Vehicle> vehicle;                        // traffic vehicles only
  engine::Ref<CharacterAudioSources> audioSources;

  // Full health, model shown, collider on, health bar full. At level start and every retry.
  void init();
  // Puts a vehicle at its start position and sets it driving. Right after init, vehicles only.
  void setupVehicle();
  void attack();
  // A shell's hit. Tanks take `damage` (x 1.6 when tapping to fire); a vehicle is destroyed outright.
  void damageCharacter(float damage);
  // Once per life: collider off, model hidden, explosion played; the sound only for tanks.
  void explode(bool playSound);

  void fixedUpdate() override;
  void lateUpdate() override;

 private:
  void updateHP(float progress);
  void applyTorque();
  void placeGraphics();

  bool isVehicleSetup = false;
  float vehicleTorqueTimer = 0;
  engine::Vec3 graphicsOffset;
  engine::Ref<LevelManager> manager;
  bool isSetup = false;
};
