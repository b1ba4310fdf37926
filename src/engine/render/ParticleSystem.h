#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/particles/EmitParams.h"
#include "engine/render/particles/Particle.h"
#include "engine/render/particles/ParticleModules.h"

namespace engine {

// A particle emitter, simulated on the CPU every frame and drawn by the renderer as camera-facing
// sprites. The settings are public module structs (content fields "main", "emission", "shape",
// "sizeOverLifetime", "colorOverLifetime", "rotationOverLifetime", "material", "additive").
//
// Time: each update() advances the particles by the frame's scaled time times main.simulationSpeed,
// so a time scale of 0 or a speed of 0 freezes them. Random draws come from the runtime's Random, so
// a seeded runtime gives the same particles every run.
//
// Playing: play() starts an emission cycle of main.duration seconds (bursts at their times, plus
// rateOverTime while emission is enabled); a looping system starts the next cycle at the end, a
// one-shot system stops emitting and stays "playing" until its last particle dies. stop() ends
// emission at once and lets live particles run out their lives; clear() removes them. Live particles
// are simulated whether or not the system is playing. Only this system is affected: children are
// played and stopped by their own components.
//
// Particles are born in emission order and keep it; a dead particle's slot goes to the next one, so
// indices shift as particles die.
class ParticleSystem : public Component {
 public:
  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  SizeOverLifetimeModule sizeOverLifetime;
  ColorOverLifetimeModule colorOverLifetime;
  RotationOverLifetimeModule rotationOverLifetime;
  // What the renderer draws each particle with (the sprite's texture, tint, draw order); the particle's
  // own colour multiplies it. No texture means a soft round sprite.
  Material material = defaultMaterial();
  // Blend the sprites additively (fire, flashes) rather than by alpha (smoke).
  bool additive = false;

  static Material defaultMaterial();

  // ---- playing ----
  // Starts a cycle from time 0. Does nothing while a cycle is still emitting; after a one-shot cycle
  // has finished (even with particles still alive) or after stop() it starts a new cycle.
  void play();
  // Ends emission now; live particles keep moving until their lifetime runs out.
  void stop();
  // Removes every live particle.
  void clear();
  // Between play() and the end of playing (stop(), or a one-shot cycle done and its particles dead).
  bool isPlaying() const { return playing_; }
  // Playing, inside a cycle, with emission enabled.
  bool isEmitting() const { return playing_ && cycleRunning_ && emission.enabled; }
  // Playing or holding live particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  // Seconds of particle time into the current cycle.
  float time() const { return cycleTime_; }

  bool emissionEnabled() const { return emission.enabled; }
  void setEmissionEnabled(bool enabled) { emission.enabled = enabled; }
  float simulationSpeed() const { return main.simulationSpeed; }
  void setSimulationSpeed(float speed) { main.simulationSpeed = speed; }
  int maxParticles() const { return main.maxParticles; }
  // Lowering the maximum drops the newest particles beyond it.
  void setMaxParticles(int count);

  // ---- particles ----
  // Emits `count` particles now, with the system's settings (whether or not it is playing or its
  // emission is enabled), up to the maximum.
  void emit(int count);
  void emit(const EmitParams& params, int count);
  // Copies the live particles into `buffer`, as many as fit; returns how many were copied.
  size_t getParticles(std::span<Particle> buffer) const;
  // Replaces the live particles with the first `count` of `buffer` (at most the maximum and the
  // buffer's size); their current size and colour are derived again. A particle written with no
  // remaining lifetime dies at the next step.
  void setParticles(std::span<const Particle> buffer, size_t count);
  // The live particles, for drawing: valid until the next simulation step or write. Their size and
  // colour are derived when they are read, not at every step (headless runs never read them).
  const std::vector<Particle>& particles() const {
    refreshAll();
    return particles_;
  }
  size_t particleCount() const { return particles_.size(); }
  // Size and colour as the over-lifetime modules make them at the particle's age now.
  float currentSize(const Particle& particle) const;
  Color currentColor(const Particle& particle) const;
  // A particle's position in world coordinates, whatever the simulation space.
  Vec3 worldPosition(const Particle& particle) const;

  // Advances the simulation by `seconds` of particle time (already multiplied by the simulation
  // speed): ages, moves and kills particles, then emits. update() calls it; warm-ups and benchmarks may.
  void advance(float seconds);

  void awake() override;
  void onEnable() override;
  void update() override;

 private:
  Particle makeParticle(const EmitParams* params);
  void shapeSample(Vec3& position, Vec3& direction);
  void emitAged(float age);
  // Ages and moves one particle; `g` is the gravity acceleration in simulation space.
  void step(Particle& particle, float seconds, Vec3 g) const;
  void refresh(Particle& particle) const;
  // Derives size and colour of every particle when a step or a write has left them stale.
  void refreshAll() const;
  void runEmission(float seconds);
  Vec3 gravity() const;
  // main.maxParticles, never negative.
  size_t capacity() const;

  mutable std::vector<Particle> particles_;
  mutable bool stale_ = false;  // sizes and colours not yet derived since the last change
  bool playing_ = false;
  bool cycleRunning_ = false;  // inside an emission cycle (false after a one-shot cycle ends)
  float cycleTime_ = 0;
  float rateRemainder_ = 0;    // fraction of a particle owed by rateOverTime
};

}  // namespace engine
