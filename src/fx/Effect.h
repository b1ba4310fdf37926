#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ComponentRegistry;
class Light;
class ParticleSystem;
}  // namespace engine

// A visual effect: the particle systems on this object and its descendants, and optionally a light
// that flashes when it plays. The object hides itself on creation and shows at its first play; it is
// never hidden again by this component.
class Effect : public engine::Component {
 public:
  // Collects the systems, switches the light off and hides the object. Runs on creation; idempotent.
  void setup();
  // Shows the object, enables emission on and plays every system, prepares the first PlumeSpawner and
  // switches the light on (for 0.15 s of scaled time with tempLight).
  void PlayEffects();
  void StopEffects();
  // Stops every system, removes its live particles, switches the light off and hides the object
  // again, as if it had never played; the next PlayEffects shows it as usual.
  void ClearEffects();
  // Inverts every system's emission switch.
  void blinkEffects();
  // Sets the own object's system to simulation speed 5, remembering the old speed for resetSpeed.
  void speedUp();
  void resetSpeed();

  void awake() override;
  void update() override;

  // The settings, in declaration order.
 protected:
  bool m_AutoDestroy = false;  // carried; nothing reads it

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> systems;

 public:
  bool speedUpOnStart = false;  // carried; nothing reads it
  bool playOnStart = false;     // carried; nothing reads it
  bool showLight = false;

 private:
  float defaultSpeed = 1;

 public:
  engine::Ref<engine::Light> light;  // required when showLight is set

 private:
  bool lightActive = false;

 public:
  bool tempLight = true;

 private:
  float lightTimer = 0;

 public:
  engine::Ref<engine::ParticleSystem> mainEffect;  // the system on this object itself, captured by setup

 private:
  bool isSetup = false;

  void switchLight(bool on);
  friend void registerFxComponents(engine::ComponentRegistry& registry);
};
