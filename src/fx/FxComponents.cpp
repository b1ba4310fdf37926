/*
 * Registers the effect and motion component types with the registry, pairing the names content
 * files use with classes and member pointers. The quoted names are the content's keys, so renaming
 * a C++ member leaves existing content valid only while its string stays the same.
 */
#include "fx/FxComponents.h"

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

// Component types of this subsystem that content files may name. Fields filled at run time are not
// content.
void registerFxComponents(engine::ComponentRegistry& registry) {
  // The protected m_AutoDestroy can be named here because Effect declares this function a friend.
  registry.add<Effect>("Effect", {field("m_AutoDestroy", &Effect::m_AutoDestroy),
                                  field("speedUpOnStart", &Effect::speedUpOnStart),
                                  field("playOnStart", &Effect::playOnStart), field("showLight", &Effect::showLight),
                                  field("light", &Effect::light), field("tempLight", &Effect::tempLight),
                                  field("mainEffect", &Effect::mainEffect)});
  registry.add<PlumeSpawner>("PlumeSpawner",
                             {field("m_PlumeParticles", &PlumeSpawner::m_PlumeParticles),
                              field("m_DistanceBetweenParticles", &PlumeSpawner::m_DistanceBetweenParticles),
                              field("m_PosDeviation", &PlumeSpawner::m_PosDeviation)});
  registry.add<PEDestoryTimed>("PEDestoryTimed");
  // The three rotate fields form the axis and speed the rate; startRotation stays out because init
  // records it at run time.
  registry.add<AnimateRotate>("AnimateRotate", {field("rotateX", &AnimateRotate::rotateX),
                                                field("rotateY", &AnimateRotate::rotateY),
                                                field("rotateZ", &AnimateRotate::rotateZ),
                                                field("speed", &AnimateRotate::speed)});
  // Registered by name alone, as are the two types after it, so content can place them but has no
  // fields to set through this call.
  registry.add<Rotate>("Rotate");
  registry.add<RotationFix>("RotationFix");
  registry.add<GarbageObjects>("GarbageObjects");
}
