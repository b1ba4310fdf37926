#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "fx/PlumeSpawner.h"

namespace {

using engine::Particle;
using engine::Vec3;

// The template's settings are protected; a test sets them as content would.
struct OpenPlumeSpawner : PlumeSpawner {
  using PlumeSpawner::m_DistanceBetweenParticles;
  using PlumeSpawner::m_PlumeParticles;
  using PlumeSpawner::m_PosDeviation;
};

// A spawner system whose particles stand still unless the test moves them, and a plume system
// that receives what the spawner emits.
struct PlumeRig {
  engine::Runtime rt{KESTRAVA_SOURCE_DIR "/tests/game/fx/fixtures"};
  engine::ParticleSystem* spawners = nullptr;
  engine::ParticleSystem* plume = nullptr;
  OpenPlumeSpawner* spawner = nullptr;

  explicit PlumeRig(float distance, float deviation = 0) {
    rt.setRandom(std::make_unique<engine::Random>(11));
    plume = &addSystem("Plume");
    plume->main.startSize = 9;  // must be overridden by the spawner particle's size
    plume->main.startLifetime = 10;
    plume->main.startSpeed = 0;
    spawners = &addSystem("Spawners");
    spawners->main.maxParticles = 4;
    spawners->main.startLifetime = 4;
    spawners->main.startSize = 0.5f;
    spawners->sizeOverLifetime = {true, {{{0, 1}, {1, 3}}}};
    spawner = &spawners->gameObject().addComponent<OpenPlumeSpawner>();
    spawner->m_PlumeParticles = plume;
    spawner->m_DistanceBetweenParticles = distance;
    spawner->m_PosDeviation = deviation;
  }
  engine::ParticleSystem& addSystem(const char* name) {
    auto& ps = rt.createObject(name).addComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.simulationSpace = engine::SimulationSpace::World;
    ps.emission.rateOverTime = 0;
    return ps;
  }
  // Puts spawner particles at these positions, then runs one frame.
  void frameWith(const std::vector<Vec3>& positions) {
    std::vector<Particle> particles(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
      particles[i].position = positions[i];
      particles[i].startLifetime = 4;
      particles[i].remainingLifetime = 2;  // half-way: size over lifetime doubles the start size
      particles[i].startSize = 0.5f;
    }
    spawners->setParticles(particles, particles.size());
    rt.tick(1.0f / 60);
  }
  std::vector<Vec3> plumePositions() const {
    std::vector<Vec3> out;
    for (const Particle& p : plume->particles()) out.push_back(p.position);
    return out;
  }
};

TEST(PlumeSpawner, EmitsNothingBeforeSetup) {
  PlumeRig rig(0.5f);
  rig.frameWith({{0, 5, 0}});
  rig.frameWith({{0, 9, 0}});
  EXPECT_EQ(rig.plume->particleCount(), 0u);
}

TEST(PlumeSpawner, FirstFrameComparesWithTheOriginAndOnlyFartherThanTheDistanceEmits) {
  PlumeRig rig(1.5f);
  rig.spawner->setup();
  // Exactly the distance from the origin, farther, and nearer.
  rig.frameWith({{1.5f, 0, 0}, {0, 2, 0}, {0.3f, 0.4f, 0}});
  ASSERT_EQ(rig.plumePositions(), (std::vector<Vec3>{{0, 2, 0}}));  // no deviation: exactly at the spawner
  const Particle& emitted = rig.plume->particles()[0];
  // The spawner particle's current size (start size 0.5 doubled at half its life, less one frame).
  EXPECT_NEAR(emitted.startSize, rig.spawners->currentSize(rig.spawners->particles()[1]), 1e-4f);
  EXPECT_NEAR(emitted.startSize, 1.0f, 0.01f);
  EXPECT_FLOAT_EQ(emitted.startLifetime, 10);  // the rest from the plume system's own settings

  // Moving exactly the distance emits nothing; moving farther emits exactly one, however far.
  rig.frameWith({{3.0f, 0, 0}, {0, 2, 0}, {0.3f, 50.4f, 0}});
  ASSERT_EQ(rig.plumePositions(), (std::vector<Vec3>{{0, 2, 0}, {0.3f, 50.4f, 0}}));
  // Standing still emits nothing.
  rig.frameWith({{3.0f, 0, 0}, {0, 2, 0}, {0.3f, 50.4f, 0}});
  EXPECT_EQ(rig.plume->particleCount(), 2u);
}

TEST(PlumeSpawner, PreviousPositionsBelongToSlotsNotParticles) {
  PlumeRig rig(1);
  rig.spawner->setup();
  rig.frameWith({{0, 5, 0}, {0, 20, 0}});
  EXPECT_EQ(rig.plume->particleCount(), 2u);
  // The first particle died: the second, unmoved, now sits in slot 0 and is compared with (0, 5, 0).
  rig.frameWith({{0, 20, 0}});
  EXPECT_EQ(rig.plumePositions().back(), (Vec3{0, 20, 0}));
  EXPECT_EQ(rig.plume->particleCount(), 3u);
}

TEST(PlumeSpawner, NoLiveSpawnerParticlesEmitNothing) {
  PlumeRig rig(0);
  rig.spawner->setup();
  rig.frameWith({});
  rig.frameWith({});
  EXPECT_EQ(rig.plume->particleCount(), 0u);
  EXPECT_EQ(rig.spawners->particleCount(), 0u);
}

TEST(PlumeSpawner, DeviationScattersWithinItsRadiusAndLeavesTheSpawnersUnchanged) {
  PlumeRig rig(0.1f, 0.5f);
  rig.spawner->setup();
  const Vec3 centre{4, 4, 4};
  for (int i = 0; i < 20; ++i) rig.frameWith({i % 2 ? Vec3{0, 0, 0} : centre});
  ASSERT_EQ(rig.plume->particleCount(), 20u);
  int scattered = 0;
  for (const Particle& p : rig.plume->particles()) {
    Vec3 home = distance(p.position, centre) < 1 ? centre : Vec3{0, 0, 0};
    EXPECT_LE(distance(p.position, home), 0.5f + 1e-5f);
    scattered += p.position != home;
  }
  EXPECT_GT(scattered, 15);
  // What was read was written back as it was.
  EXPECT_EQ(rig.spawners->particles()[0].position, Vec3::zero());  // the last frame's position
}

}  // namespace
