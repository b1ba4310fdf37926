#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/render/particles/EmitParams.h"
#include "engine/render/particles/Particle.h"

namespace engine {
class ComponentRegistry;
class ParticleSystem;
}  // namespace engine

// Turns the live particles of this object's particle system (the spawners) into moving emitters: after
// every frame, each spawner particle that moved farther than m_DistanceBetweenParticles since the
// previous frame emits one particle into m_PlumeParticles at its position (scattered by
// m_PosDeviation), sized as the spawner particle is now. Positions pass unchanged from one system to
// the other, so both should simulate in the same space (world, for trails). Idle until setup().
// Allocates only when the spawner system's maximum particle count changes.
class PlumeSpawner : public engine::Component {
 public:
  // Clears the emission overrides and starts the plume emission. Effect::PlayEffects calls it.
  void setup();

  void lateUpdate() override;

 protected:
  engine::Ref<engine::ParticleSystem> m_PlumeParticles;
  float m_DistanceBetweenParticles = 0;  // world units
  float m_PosDeviation = 0;              // world units

 private:
  // Sizes the buffers to the spawner system's maximum particle count.
  void Init();

  engine::Ref<engine::ParticleSystem> m_CachedParticleSystem;
  std::vector<engine::Particle> m_ParticleSpawners;
  // Per particle slot, not per particle: when particles die the slots shift.
  std::vector<engine::Vec3> m_PrevPosition;
  engine::EmitParams m_EmitParams;
  bool isSetup = false;

  friend void registerFxComponents(engine::ComponentRegistry& registry);
};
