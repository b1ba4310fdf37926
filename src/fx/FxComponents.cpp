/*
 * Gives the registry each effect and tank part type together with its content name and a table of
 * name and member pairs. Each string is matched to its member by hand, and the compiler cannot
 * tell a misspelt one from a right one, so renaming a member must leave its string as content has
 * it. Run-time state such as Effect's timer and PlumeSpawner's buffers is left out, because the
 * components fill it as they run.
 */
#include "combat/TankTreadsAnimation.h"
#include "combat/tank_tread_animation.h"
#include "combat/turret_aimer.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "fx/AnimateRotate.h"
#include "fx/Effect.h"
#include "fx/GarbageObjects.h"
#include "fx/PEDestoryTimed.h"
#include "fx/PlumeSpawner.h"
#include "fx/Rotate.h"
#include "fx/RotationFix.h"

using engine::field;

// Component types of this subsystem that content files may name, with the cosmetic tank parts of the
// combat subsystem (turret and treads). Fields filled at run time are not content.
void registerFxComponents(engine::ComponentRegistry& registry) {
  // m_AutoDestroy is protected, and naming it here compiles only because Effect declares this
  // function a friend; moving the entry into another function would need a new friend declaration.
  // A mainEffect set by content is replaced in setup when the object has a particle system of its
  // own.
  registry.add<Effect>("Effect", {field("m_AutoDestroy", &Effect::m_AutoDestroy),
                                  field("speedUpOnStart", &Effect::speedUpOnStart),
                                  field("playOnStart", &Effect::playOnStart), field("showLight", &Effect::showLight),
                                  field("light", &Effect::light), field("tempLight", &Effect::tempLight),
                                  field("mainEffect", &Effect::mainEffect)});
  // With m_PlumeParticles left empty, the spawner still tracks positions but emits nothing.
  registry.add<PlumeSpawner>("PlumeSpawner",
                             {field("m_PlumeParticles", &PlumeSpawner::m_PlumeParticles),
                              field("m_DistanceBetweenParticles", &PlumeSpawner::m_DistanceBetweenParticles),
                              field("m_PosDeviation", &PlumeSpawner::m_PosDeviation)});
  // The marker types, this one and GarbageObjects below, have nothing to set, but content can name
  // them only through an entry.
  registry.add<PEDestoryTimed>("PEDestoryTimed");
  // A later call to init overwrites all four of these values.
  registry.add<AnimateRotate>("AnimateRotate", {field("rotateX", &AnimateRotate::rotateX),
                                                field("rotateY", &AnimateRotate::rotateY),
                                                field("rotateZ", &AnimateRotate::rotateZ),
                                                field("speed", &AnimateRotate::speed)});
  // Neither this type nor the next takes settings: one turns at a constant rate, the other holds
  // the orientation it reads in awake.
  registry.add<Rotate>("Rotate");
  registry.add<RotationFix>("RotationFix");
  registry.add<GarbageObjects>("GarbageObjects");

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
  // Three names also occur in the entry above, but each table stands alone, so a field added to
  // one is not available in the other.
  registry.add<tank_tread_animation>("tank_tread_animation",
                                     {field("scrollSpeed", &tank_tread_animation::scrollSpeed),
                                      field("trackType", &tank_tread_animation::trackType),
                                      field("material_id_ToScroll", &tank_tread_animation::material_id_ToScroll),
                                      field("moveSpeed", &tank_tread_animation::moveSpeed),
                                      field("maxSpeed", &tank_tread_animation::maxSpeed),
                                      field("gravityMultiplier", &tank_tread_animation::gravityMultiplier),
                                      field("turnSpeed", &tank_tread_animation::turnSpeed)});
}
