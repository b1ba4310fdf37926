/*
 * Compares each live particle's position with the one stored for its slot in the previous frame
 * and emits into the plume when the step is long enough. Init runs at the start of each
 * lateUpdate, so the buffers follow a changed maximum before they are indexed.
 */
#include "fx/PlumeSpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"

void PlumeSpawner::setup() {
  m_EmitParams.reset();
  isSetup = true;
}

void PlumeSpawner::Init() {
  if (!m_CachedParticleSystem) m_CachedParticleSystem = gameObject().getComponent<engine::ParticleSystem>();
  engine::ParticleSystem* spawners = m_CachedParticleSystem.get();
  if (!spawners) return;
  const size_t max = static_cast<size_t>(std::max(spawners->maxParticles(), 0));
  if (m_ParticleSpawners.size() < max) m_ParticleSpawners = std::vector<engine::Particle>(max);
  // Resized to the exact maximum, unlike the particle buffer, which only grows. A resize zeroes
  // the stored positions, so the next distances are measured from the origin.
  if (m_PrevPosition.size() != max) m_PrevPosition = std::vector<engine::Vec3>(max, engine::Vec3::zero());
}

void PlumeSpawner::lateUpdate() {
  if (!isSetup) return;
  Init();
  engine::ParticleSystem* spawners = m_CachedParticleSystem.get();
  if (!spawners) return;
  const size_t n = spawners->getParticles(m_ParticleSpawners);
  engine::ParticleSystem* plume = m_PlumeParticles.get();
  // A buffer shorter than the live count (the maximum was lowered this frame) is covered by getParticles;
  // the previous positions are indexed within the same bound.
  const size_t slots = std::min(n, m_PrevPosition.size());
  for (size_t i = 0; i < slots; ++i) {
    const engine::Particle& particle = m_ParticleSpawners[i];
    const engine::Vec3 p = particle.position;
    if (engine::distance(p, m_PrevPosition[i]) > m_DistanceBetweenParticles && plume) {
      m_EmitParams.startSize = spawners->currentSize(particle);
      m_EmitParams.position = p + runtime().random().insideUnitSphere() * m_PosDeviation;
      plume->emit(m_EmitParams, 1);
    }
    // Stored even when nothing was emitted, so short steps do not add up: at a threshold of 0.5,
    // steps of 0.3 never emit.
    m_PrevPosition[i] = p;
  }
  if (n > 0) spawners->setParticles(m_ParticleSpawners, n);
}
