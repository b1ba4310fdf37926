/*
 * Plays, stops and clears a group of particle systems as one effect, with an optional light. The
 * list gathered once in setup is what the other calls work on, and its references are checked at
 * each use because a system may be gone. update only times the light.
 */
#include "fx/Effect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "fx/PlumeSpawner.h"

namespace {
// A flash light stays on this long after the effect plays.
constexpr float kTempLightSeconds = 0.15f;
}  // namespace

void Effect::awake() { setup(); }

void Effect::setup() {
  if (isSetup) return;
  if (showLight) switchLight(false);
  if (auto* own = gameObject().getComponent<engine::ParticleSystem>()) mainEffect = own;
  systems.clear();
  for (auto* system : gameObject().getComponentsInChildren<engine::ParticleSystem>(true)) systems.emplace_back(system);
  // Comes after the systems are collected, and only on the first run, so a later setup cannot hide
  // a playing effect.
  gameObject().setActive(false);
  isSetup = true;
}

void Effect::PlayEffects() {
  // Must precede setActive(true): a first setup ends by hiding the object.
  setup();
  gameObject().setActive(true);
  for (auto& ref : systems) {
    if (engine::ParticleSystem* system = ref.get()) {
      // Undoes a blinkEffects that left emission off.
      system->setEmissionEnabled(true);
      system->play();
    }
  }
  if (auto* spawner = gameObject().getComponentInChildren<PlumeSpawner>(true)) spawner->setup();
  if (showLight) {
    // Playing again during a flash starts its time afresh.
    lightTimer = 0;
    lightActive = true;
    switchLight(true);
  }
}

void Effect::StopEffects() {
  for (auto& ref : systems)
    if (engine::ParticleSystem* system = ref.get()) system->stop();
  switchLight(false);
}

void Effect::ClearEffects() {
  for (auto& ref : systems)
    if (engine::ParticleSystem* system = ref.get()) {
      system->stop();
      system->clear();
    }
  switchLight(false);
  gameObject().setActive(false);
}

void Effect::blinkEffects() {
  for (auto& ref : systems)
    if (engine::ParticleSystem* system = ref.get()) system->setEmissionEnabled(!system->emissionEnabled());
}

void Effect::speedUp() {
  auto* own = gameObject().getComponent<engine::ParticleSystem>();
  if (!own) return;
  defaultSpeed = own->simulationSpeed();
  own->setSimulationSpeed(5);
}

void Effect::resetSpeed() {
  if (auto* own = gameObject().getComponent<engine::ParticleSystem>()) own->setSimulationSpeed(defaultSpeed);
}

void Effect::update() {
  // Without tempLight the light stays on until StopEffects or ClearEffects.
  if (!lightActive || !tempLight) return;
  lightTimer += runtime().time().deltaTime;
  // With frames of 0.06 s the timer reads 0.06, 0.12, then 0.18, so the light goes off on the
  // third update.
  if (lightTimer >= kTempLightSeconds) {
    switchLight(false);
    lightActive = false;
  }
}

void Effect::switchLight(bool on) {
  if (engine::Light* l = light.get()) l->setEnabled(on);
}
