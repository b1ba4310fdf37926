/*
 * Binds the names used in content files to C++ component types and their members, one add call per
 * type. Each entry pairs a string with a member pointer, so the string is what content depends on
 * and has to stay the same when a member is renamed. State that the components work out while
 * running, such as hitpoints or a shell's hasExploded, has no entry here.
 */
#include "combat/CombatComponents.h"

#include "combat/Bullet.h"
#include "combat/BulletHitbox.h"
#include "combat/CharacterAudioSources.h"
#include "combat/HealthBar.h"
#include "combat/ObstacleHitbox.h"
#include "combat/PlayerCharacter.h"
#include "combat/SpawnPoint.h"
#include "combat/TankTreadsAnimation.h"
#include "combat/Vehicle.h"
#include "combat/VehicleCollider.h"
#include "combat/tank_tread_animation.h"
#include "combat/turret_aimer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "fx/Effect.h"

using engine::field;

// Component types of this subsystem that content files may name.
void registerCombatComponents(engine::ComponentRegistry& registry) {
  // hitpointsMax has a lower bound of 0 because init copies it into hitpoints and updateHP divides
  // by it. With 3 hitpoints and hits of 1, holdToFire takes three hits; otherwise each costs 1.6,
  // leaving 1.4 and then -0.2, so the second destroys the tank. isBoss has no entry, so it has to
  // be set from code.
  registry.add<PlayerCharacter>("PlayerCharacter", {
      field("attackRate", &PlayerCharacter::attackRate),
      field("graphics", &PlayerCharacter::graphics),
      field("bulletSpawnPoint", &PlayerCharacter::bulletSpawnPoint),
      field("fireEffect", &PlayerCharacter::fireEffect),
      field("explodeEffect", &PlayerCharacter::explodeEffect),
      field("rb", &PlayerCharacter::rb),
      field("collider", &PlayerCharacter::collider),
      field("rbCollider", &PlayerCharacter::rbCollider),
      field("isPlayer", &PlayerCharacter::isPlayer),
      field("isEnemy", &PlayerCharacter::isEnemy),
      atLeast("hitpointsMax", &PlayerCharacter::hitpointsMax, 0.0f),
      field("healthBar", &PlayerCharacter::healthBar),
      field("vehicle", &PlayerCharacter::vehicle),
      field("audioSources", &PlayerCharacter::audioSources),
  });
  // vehicleSpeed is scaled by 35 into a spin, so 2 gives 70 radians per second; with useTorque
  // set, torqueForce times 2000 is applied instead, again after every torqueCD seconds.
  // roadDistance is half the road: at 40, a forward vehicle whose model reaches x 40 jumps to -40,
  // while a reversed one whose body is at -41 jumps to 45.2 - 1 = 44.2.
  registry.add<Vehicle>("Vehicle", {
      field("vehicleSpeed", &Vehicle::vehicleSpeed),
      field("vehicleReversed", &Vehicle::vehicleReversed),
      field("roadDistance", &Vehicle::roadDistance),
      field("useTorque", &Vehicle::useTorque),
      field("torqueForce", &Vehicle::torqueForce),
      field("torqueCD", &Vehicle::torqueCD),
  });
  // The bar's width and left end are not listed because start measures them through reset.
  registry.add<HealthBar>("HealthBar", {
      field("healthBarProgress", &HealthBar::healthBarProgress),
      field("healthBarBG", &HealthBar::healthBarBG),
  });
  // PlayerCharacter plays this sound just for characters without a vehicle; a vehicle's crash
  // comes from the shell's vehicleHitSound.
  registry.add<CharacterAudioSources>("CharacterAudioSources", {
      field("soundExplode", &CharacterAudioSources::soundExplode),
  });
  // Several of these values do not steer the shell: setup divides speed by customScaling, so 25
  // with a scaling of 2 becomes 12.5, yet the body still flies at kFlightSpeed, and a hit passes a
  // fixed 1 to damageCharacter whatever damage says. A new bulletType also needs the
  // ContentEnumRange in BulletTypes.h widened.
  registry.add<Bullet>("Bullet", {
      field("rb", &Bullet::rb),
      field("bulletTransform", &Bullet::bulletTransform),
      field("explodeParticles", &Bullet::explodeParticles),
      field("trailParticles", &Bullet::trailParticles),
      field("explodeSound", &Bullet::explodeSound), field("vehicleHitSound", &Bullet::vehicleHitSound),
      field("shooterObject", &Bullet::shooterObject),
      field("renderer", &Bullet::renderer),
      field("bulletHitbox", &Bullet::bulletHitbox),
      field("light", &Bullet::light),
      field("speed", &Bullet::speed),
      field("damage", &Bullet::damage),
      field("destroyObstacles", &Bullet::destroyObstacles),
      field("penetrateArmor", &Bullet::penetrateArmor),
      field("alertEnemies", &Bullet::alertEnemies),
      field("explodeOnHitHumans", &Bullet::explodeOnHitHumans),
      field("goThrough", &Bullet::goThrough),
      field("bulletDamage", &Bullet::bulletDamage),
      field("bulletRenderer", &Bullet::bulletRenderer),
      field("bulletType", &Bullet::bulletType),
      field("alertRange", &Bullet::alertRange),
      field("aoeEffect", &Bullet::aoeEffect),
      field("customScaling", &Bullet::customScaling),
      field("sniperCombo", &Bullet::sniperCombo),
      field("explodeOnMiss", &Bullet::explodeOnMiss),
      field("lifeTimeTarget", &Bullet::lifeTimeTarget),
      field("audioSource", &Bullet::audioSource),
  });
  // Bullet's setup overwrites this reference with itself when its own bulletHitbox is set.
  registry.add<BulletHitbox>("BulletHitbox", {field("bullet", &BulletHitbox::bullet)});
  // Lets a collider on a separate object lead a shell to its character; a PlayerCharacter on the
  // hit object itself takes precedence.
  registry.add<VehicleCollider>("VehicleCollider", {field("character", &VehicleCollider::character)});
  // No fields, since Bullet merely tests whether the component is present.
  registry.add<ObstacleHitbox>("ObstacleHitbox");
  registry.add<SpawnPoint>("SpawnPoint", {
      field("isReverse", &SpawnPoint::isReverse),
      field("spawnTimings", &SpawnPoint::spawnTimings),
      field("speedModifier", &SpawnPoint::speedModifier),
      field("tempGraphics", &SpawnPoint::tempGraphics),
  });

  registry.add<turret_aimer>("turret_aimer", {field("verticalAim", &turret_aimer::verticalAim),
                                              field("horizontalAim", &turret_aimer::horizontalAim),
                                              field("aiming", &turret_aimer::aiming),
                                              field("objectToAimAt", &turret_aimer::objectToAimAt),
                                              field("noTilt", &turret_aimer::noTilt)});
  registry.add<TankTreadsAnimation>("TankTreadsAnimation",
                                    {field("scrollSpeed", &TankTreadsAnimation::scrollSpeed),
                                     field("trackType", &TankTreadsAnimation::trackType),
                                     field("material_id_ToScroll", &TankTreadsAnimation::material_id_ToScroll),
                                     field("speedMagnitude", &TankTreadsAnimation::speedMagnitude)});
  // A separate type from TankTreadsAnimation, although the first three field names match; content
  // selects between them by exact spelling.
  registry.add<tank_tread_animation>("tank_tread_animation",
                                     {field("scrollSpeed", &tank_tread_animation::scrollSpeed),
                                      field("trackType", &tank_tread_animation::trackType),
                                      field("material_id_ToScroll", &tank_tread_animation::material_id_ToScroll),
                                      field("moveSpeed", &tank_tread_animation::moveSpeed),
                                      field("maxSpeed", &tank_tread_animation::maxSpeed),
                                      field("gravityMultiplier", &tank_tread_animation::gravityMultiplier),
                                      field("turnSpeed", &tank_tread_animation::turnSpeed)});
}
