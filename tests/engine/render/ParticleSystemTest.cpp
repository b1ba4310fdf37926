/*
 * Runs a particle system inside a small runtime and checks emission, ageing, shapes, simulation
 * spaces, buffer access and play control. A Rig applies each test's settings before the creation
 * batch ends, so they are in place when the system may start playing by itself. The test then
 * emits by hand or runs frames, and reads the particles back. The Rig's defaults switch off rate
 * emission and motion, so what is seen comes from what the test turned on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A runtime with a seeded Random and one particle system whose settings are applied before its
// creation call, as content would apply them.
struct Rig {
  Runtime rt{KESTRAVA_SOURCE_DIR "/tests/engine/render/fixtures"};
  // Points to a component on an object created in rt, so it must not be used after the Rig is
  // gone.
  ParticleSystem* ps = nullptr;

  explicit Rig(const std::function<void(ParticleSystem&)>& configure, uint64_t seed = 7) {
    // Set before the system exists, so that everything it draws comes from the seeded generator.
    rt.setRandom(std::make_unique<Random>(seed));
    rt.beginCreationBatch();
    GameObject& object = rt.createObject("System");
    ps = &object.addComponent<ParticleSystem>();
    // Quiet defaults for the tests: bursts only, long lives, no motion, unless a test says otherwise.
    ps->emission.rateOverTime = 0;
    ps->main.startLifetime = 100;
    ps->main.startSpeed = 0;
    // Runs after the defaults above so that a test can override them, and before endCreationBatch
    // so that the creation call sees the result.
    configure(*ps);
    rt.endCreationBatch();
  }
  void run(float seconds, float frame = kFrame) {
    // Rounding matters because seconds / frame may land just under a whole number; 0.9 s at 1/60 s
    // must give 54 frames, and truncation could give 53.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / frame)); i < n; ++i) rt.tick(frame);
  }
};

TEST(ParticleSystem, BurstsFireOnceAtTheirTimeInEveryCycle) {
  Rig rig([](ParticleSystem& ps) {
    ps.main.duration = 1;
    ps.emission.bursts = {{0, 5}, {0.5f, 3}};
  });
  struct Row {
    int frames;  // frames of 0.05 s after a first frame of 0.025 s: each row's time falls between bursts
    size_t expected;
  };
  rig.rt.tick(0.025f);
  int done = 0;
  // Rows build on each other, as done is never reset. Nine frames reach 0.475 s with 5 particles,
  // ten reach 0.525 s and add 3, twenty reach 1.025 s, where the next cycle adds 5 for 13, and
  // thirty reach 1.525 s for 16.
  for (Row row : {Row{0, 5}, Row{9, 5}, Row{10, 8}, Row{19, 8}, Row{20, 13}, Row{30, 16}}) {
    for (; done < row.frames; ++done) rig.rt.tick(0.05f);
    EXPECT_EQ(rig.ps->particleCount(), row.expected) << "at " << rig.rt.time().time << " s";
  }
}

TEST(ParticleSystem, OneShotCycleEndsAndParticlesDieAtTheEndOfTheirLifetime) {
  Rig rig([](ParticleSystem& ps) {
    ps.main.looping = false;
    ps.main.duration = 0.5f;
    ps.main.startLifetime = 1;
    ps.emission.bursts = {{0, 4}};
  });
  rig.run(0.9f);
  ASSERT_EQ(rig.ps->particleCount(), 4u);
  EXPECT_NEAR(rig.ps->particles()[0].remainingLifetime, 0.1f, 1e-3f);
  // Live particles keep a system playing after its cycle has stopped emitting; it stops once the
  // last one dies, at 1 s.
  EXPECT_TRUE(rig.ps->isPlaying());
  EXPECT_FALSE(rig.ps->isEmitting());  // the 0.5 s cycle is over
  rig.run(0.2f);
  EXPECT_EQ(rig.ps->particleCount(), 0u);
  EXPECT_FALSE(rig.ps->isPlaying());
  EXPECT_FALSE(rig.ps->isAlive());
}

TEST(ParticleSystem, RateOverTimeEmitsAtItsRateAcrossFrames) {
  Rig rig([](ParticleSystem& ps) { ps.emission.rateOverTime = 20; });
  rig.run(1.0f);
  EXPECT_NEAR(static_cast<float>(rig.ps->particleCount()), 20.0f, 1.0f);
  rig.run(0.5f, 0.25f);  // long frames owe the same number of particles
  // Two frames of 0.25 s at 20 per second owe 5 particles each, which takes 20 to 30. The
  // tolerance of 1 allows for a fraction still owed.
  EXPECT_NEAR(static_cast<float>(rig.ps->particleCount()), 30.0f, 1.0f);
}

TEST(ParticleSystem, MaximumParticleCountCapsBurstsRateAndEmit) {
  Rig rig([](ParticleSystem& ps) {
    ps.main.maxParticles = 10;
    ps.emission.bursts = {{0, 25}};
    ps.emission.rateOverTime = 50;
  });
  rig.run(0.5f);
  EXPECT_EQ(rig.ps->particleCount(), 10u);
  rig.ps->emit(5);
  EXPECT_EQ(rig.ps->particleCount(), 10u);
  // Lowering the maximum drops the surplus particles at once, without a frame in between.
  rig.ps->setMaxParticles(4);
  EXPECT_EQ(rig.ps->particleCount(), 4u);
}

TEST(ParticleSystem, EmissionOffEmitsNothingWhileTimeRunsOn) {
  Rig rig([](ParticleSystem& ps) {
    ps.main.duration = 1;
    ps.emission.enabled = false;
    ps.emission.rateOverTime = 10;
    ps.emission.bursts = {{0, 5}};
  });
  rig.run(0.5f);
  EXPECT_EQ(rig.ps->particleCount(), 0u);
  EXPECT_TRUE(rig.ps->isPlaying());
  EXPECT_FALSE(rig.ps->isEmitting());
  rig.ps->emit(2);  // explicit emission ignores the switch
  EXPECT_EQ(rig.ps->particleCount(), 2u);

  rig.ps->setEmissionEnabled(true);
  rig.run(0.4f);  // the rest of the cycle: the rate resumes, the burst at 0 s was missed
  EXPECT_NEAR(static_cast<float>(rig.ps->particleCount()), 2 + 4.0f, 1.0f);
  rig.run(0.2f);  // the next cycle's burst fires
  // The clock goes from 0.9 s to 1.1 s: the rate brings its share to 6, the burst at the start of
  // the new cycle adds 5, and the 2 emitted by hand remain, 13 in all.
  EXPECT_NEAR(static_cast<float>(rig.ps->particleCount()), 2 + 6 + 5.0f, 1.0f);
}

TEST(ParticleSystem, SimulationSpeedAndTimeScaleDriveParticleTime) {
  struct Row {
    float speed, timeScale, seconds;
    bool alive;
    float distance;  // travelled along forward at 1 unit per particle second
  };
  // Particle time is seconds * speed * time scale. At speed 2, 0.4 s ages a particle by 0.8 and
  // moves it 0.8 units, while 0.6 s ages it by 1.2, past its lifetime of 1. A zero in either
  // factor freezes it, so it outlives 5 s.
  for (Row row : {Row{1, 1, 0.9f, true, 0.9f}, Row{2, 1, 0.4f, true, 0.8f}, Row{2, 1, 0.6f, false, 0},
                  Row{0, 1, 5, true, 0}, Row{1, 0, 5, true, 0}}) {
    Rig rig([&](ParticleSystem& ps) {
      ps.main.startLifetime = 1;
      ps.main.startSpeed = 1;
      ps.main.simulationSpeed = row.speed;
      // Without a shape, particles start at the object's origin and move along forward, so the
      // distance can be read from z alone.
      ps.shape.enabled = false;
    });
    rig.ps->emit(1);
    rig.rt.time().timeScale = row.timeScale;
    rig.run(row.seconds);
    SCOPED_TRACE(testing::Message() << "speed " << row.speed << ", time scale " << row.timeScale);
    ASSERT_EQ(rig.ps->particleCount(), row.alive ? 1u : 0u);
    if (row.alive) {
      EXPECT_NEAR(rig.ps->particles()[0].position.z, row.distance, 1e-3f);
    }
  }
}

TEST(ParticleSystem, GetAndSetParticlesRoundTripThroughACallersBuffer) {
  Rig rig([](ParticleSystem& ps) {
    ps.main.maxParticles = 8;
    ps.main.startLifetime = 2;
    ps.sizeOverLifetime = {true, {{{0, 1}, {1, 3}}}};
  });
  rig.ps->emit(6);
  // Sized to the maximum, so the buffer can hold all live particles whatever their number.
  std::vector<Particle> buffer(rig.ps->maxParticles());
  ASSERT_EQ(rig.ps->getParticles(buffer), 6u);
  for (size_t i = 0; i < 6; ++i) {
    buffer[i].position = {static_cast<float>(i), 0, 0};
    buffer[i].remainingLifetime = 1;  // half-way: size over lifetime gives twice the start size
  }
  rig.ps->setParticles(buffer, 6);
  std::vector<Particle> again(8);
  ASSERT_EQ(rig.ps->getParticles(again), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(again[i].position, buffer[i].position);
    // No frame has run since the write, so the size must have been worked out again from the
    // changed age rather than taken from the buffer.
    EXPECT_FLOAT_EQ(again[i].size, again[i].startSize * 2);
  }
  // Fewer written than live: the rest are gone. A short buffer gets only what fits.
  rig.ps->setParticles(buffer, 3);
  EXPECT_EQ(rig.ps->particleCount(), 3u);
  std::vector<Particle> shortBuffer(2);
  EXPECT_EQ(rig.ps->getParticles(shortBuffer), 2u);
  EXPECT_EQ(shortBuffer[1].position, buffer[1].position);
  // Never more than the maximum, nor more than the buffer holds.
  std::vector<Particle> many(12);
  rig.ps->setParticles(many, 12);
  EXPECT_EQ(rig.ps->particleCount(), 8u);
  rig.ps->setParticles(shortBuffer, 5);
  EXPECT_EQ(rig.ps->particleCount(), 2u);
  // A particle written dead dies at the next step.
  many[0].remainingLifetime = 0;
  many[1].remainingLifetime = 5;
  rig.ps->setParticles(many, 2);
  rig.run(kFrame);
  EXPECT_EQ(rig.ps->particleCount(), 1u);
}

TEST(ParticleSystem, EmitOverridesPositionAndSizeAndTakesTheRestFromSettings) {
  Rig rig([](ParticleSystem& ps) {
    ps.main.startSize = 2;
    ps.main.startLifetime = 3;
    ps.main.startColor = RandomColor(Color{1, 0, 0, 1});
    ps.main.simulationSpace = SimulationSpace::World;
  });
  EmitParams params;
  params.position = Vec3{1, 2, 3};
  params.startSize = 0.5f;
  rig.ps->emit(params, 1);
  // Clears the overrides, so the second particle falls back to the start size of 2 from the
  // settings.
  params.reset();
  rig.ps->emit(params, 1);
  ASSERT_EQ(rig.ps->particleCount(), 2u);
  const Particle& overridden = rig.ps->particles()[0];
  EXPECT_EQ(overridden.position, (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(overridden.startSize, 0.5f);
  EXPECT_FLOAT_EQ(overridden.startLifetime, 3);
  EXPECT_EQ(overridden.color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(rig.ps->particles()[1].startSize, 2);
}

TEST(ParticleSystem, OverLifetimeModulesFollowEachParticlesAge) {
  Rig rig([](ParticleSystem& ps) {
    ps.main.startLifetime = 2;
    ps.main.startSize = 0.5f;
    ps.main.startColor = RandomColor(Color{1, 1, 1, 1}, Color{0, 0, 0, 1});
    ps.sizeOverLifetime = {true, {{{0, 1}, {0.5f, 3}, {1, 0}}}};
    ps.colorOverLifetime = {true, {{{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}}}};
  });
  rig.ps->emit(3);
  rig.run(0.5f);  // a quarter of the way
  for (const Particle& p : rig.ps->particles()) {
    // At a quarter of its life a particle is halfway between the size keys 1 and 3, so the factor
    // is 2 and the size 0.5 * 2 = 1. Alpha falls from 1 to 0 over the whole life and stands at
    // 0.75.
    EXPECT_NEAR(p.size, 0.5f * 2, 1e-3f);
    EXPECT_FLOAT_EQ(p.size, rig.ps->currentSize(p));
    EXPECT_NEAR(p.color.a, 0.75f, 1e-3f);
    // A random blend between white and black is a grey.
    EXPECT_FLOAT_EQ(p.startColor.r, p.startColor.g);
    EXPECT_GE(p.startColor.r, 0.0f);
    EXPECT_LE(p.startColor.r, 1.0f);
  }
  // Each particle draws its own blend, so two particles should not share a colour.
  EXPECT_NE(rig.ps->particles()[0].startColor, rig.ps->particles()[1].startColor);
}

TEST(ParticleSystem, SimulationSpaceDecidesWhetherParticlesFollowTheObject) {
  for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
    Rig rig([&](ParticleSystem& ps) {
      ps.main.simulationSpace = space;
      ps.shape.enabled = false;
    });
    rig.ps->transform().setPosition({5, 0, 0});
    rig.ps->emit(1);
    rig.ps->transform().setPosition({5, 0, 10});
    rig.ps->transform().setEulerAngles({0, 90, 0});
    rig.run(0.1f);
    // With no start speed, only the object's move could shift the particle. In world space it
    // stays where it was emitted; in local space it keeps position zero and follows the object to
    // (5, 0, 10). The turn has no effect on a particle at the local origin.
    const Particle& p = rig.ps->particles()[0];
    if (space == SimulationSpace::World) {
      EXPECT_EQ(p.position, (Vec3{5, 0, 0}));
      EXPECT_EQ(rig.ps->worldPosition(p), (Vec3{5, 0, 0}));
    } else {
      EXPECT_EQ(p.position, Vec3::zero());
      EXPECT_EQ(rig.ps->worldPosition(p), (Vec3{5, 0, 10}));
    }
  }
}

TEST(ParticleSystem, ShapesEmitWhereTheyAreDocumented) {
  // The object faces +X (yaw 90) and sits at (0, 1, 0); the system simulates in world space.
  auto rigFor = [](ShapeType type, float radius, float angle) {
    return std::make_unique<Rig>([=](ParticleSystem& ps) {
      ps.main.simulationSpace = SimulationSpace::World;
      ps.main.startSpeed = 1;
      ps.shape = {true, type, radius, angle};
      ps.transform().setPosition({0, 1, 0});
      ps.transform().setEulerAngles({0, 90, 0});
    });
  };
  // A yaw of 90 degrees turns the forward axis from +Z to +X.
  const Vec3 centre{0, 1, 0}, forward{1, 0, 0};
  // With radius 0 all particles start at one point, and their directions stay within 20 degrees of
  // forward, which means a dot product of at least about 0.94.
  auto cone = rigFor(ShapeType::Cone, 0, 20);
  cone->ps->emit(200);
  for (const Particle& p : cone->ps->particles()) {
    EXPECT_EQ(p.position, centre);
    EXPECT_GE(dot(p.velocity.normalized(), forward), std::cos(20.0f * 3.14159265f / 180) - 1e-4f);
  }
  // With angle 0 the cone becomes a disc that sends particles out in parallel along forward.
  auto disc = rigFor(ShapeType::Cone, 0.5f, 0);
  disc->ps->emit(200);
  for (const Particle& p : disc->ps->particles()) {
    EXPECT_NEAR(p.position.x, 0, 1e-5f);  // on the disc across the forward axis
    EXPECT_LE(distance(p.position, centre), 0.5f + 1e-5f);
    EXPECT_NEAR(dot(p.velocity, forward), 1, 1e-5f);
  }
  auto sphere = rigFor(ShapeType::Sphere, 2, 0);
  sphere->ps->emit(200);
  // At least one of the 200 particles has to start in the rear half, which tells a full sphere
  // from a hemisphere.
  bool behind = false;
  for (const Particle& p : sphere->ps->particles()) {
    Vec3 out = p.position - centre;
    EXPECT_LE(out.length(), 2 + 1e-4f);
    EXPECT_NEAR(dot(out.normalized(), p.velocity), 1, 1e-3f);  // straight out from the centre
    behind = behind || dot(out, forward) < 0;
  }
  EXPECT_TRUE(behind);
  auto hemisphere = rigFor(ShapeType::Hemisphere, 2, 0);
  hemisphere->ps->emit(200);
  for (const Particle& p : hemisphere->ps->particles()) EXPECT_GE(dot(p.velocity, forward), -1e-5f);
}

TEST(ParticleSystem, GravityModifierAcceleratesAlongWorldDown) {
  Rig rig([](ParticleSystem& ps) {
    ps.main.gravityModifier = 0.5f;
    ps.main.simulationSpace = SimulationSpace::Local;
    ps.transform().setEulerAngles({0, 0, 90});  // a rolled object: gravity still pulls world down
  });
  rig.ps->emit(1);
  rig.run(1.0f);
  // In local space the velocity is held in the object's frame, so it is rotated into world space
  // before it is compared with world down.
  Vec3 worldVelocity = rig.ps->transform().rotation() * rig.ps->particles()[0].velocity;
  EXPECT_NEAR(worldVelocity.x, 0, 1e-3f);
  EXPECT_NEAR(worldVelocity.y, -9.81f * 0.5f, 1e-3f);
}

TEST(ParticleSystem, SameSeedGivesTheSameParticles) {
  auto configure = [](ParticleSystem& ps) {
    ps.main.startLifetime = RandomRange(0.5f, 1.5f);
    ps.main.startSpeed = RandomRange(1, 3);
    ps.main.startSize = RandomRange(0.1f, 0.4f);
    ps.shape.type = ShapeType::Sphere;
    ps.emission.rateOverTime = 30;
  };
  Rig a(configure, 99), b(configure, 99);
  a.run(1.0f);
  b.run(1.0f);
  ASSERT_EQ(a.ps->particleCount(), b.ps->particleCount());
  // Guards against an empty comparison: at 30 per second and lives of at least 0.5 s, about 15 or
  // more particles are alive.
  ASSERT_GT(a.ps->particleCount(), 10u);
  for (size_t i = 0; i < a.ps->particleCount(); ++i) {
    EXPECT_EQ(a.ps->particles()[i].position, b.ps->particles()[i].position);
    EXPECT_EQ(a.ps->particles()[i].remainingLifetime, b.ps->particles()[i].remainingLifetime);
  }
}

TEST(ParticleSystem, PlayStartsANewCycleOnlyWhenTheLastOneHasEnded) {
  Rig rig([](ParticleSystem& ps) {
    ps.main.playOnAwake = false;
    ps.main.looping = false;
    ps.main.duration = 0.2f;
    ps.emission.bursts = {{0, 3}};
  });
  rig.run(0.1f);
  EXPECT_EQ(rig.ps->particleCount(), 0u);  // not played on awake
  rig.ps->play();
  // The cycle lasts 0.2 s. A play call at 0.1 s that restarted it would fire the burst again and
  // show 6 particles at the next check instead of 3.
  rig.run(0.1f);
  EXPECT_EQ(rig.ps->particleCount(), 3u);
  rig.ps->play();  // still inside its cycle: nothing restarts
  rig.run(0.2f);
  EXPECT_EQ(rig.ps->particleCount(), 3u);
  rig.ps->play();  // cycle over, particles alive: a new burst
  rig.run(0.1f);
  EXPECT_EQ(rig.ps->particleCount(), 6u);
  // Stopping ends playback at once but leaves the live particles; only clear removes them.
  rig.ps->stop();
  EXPECT_FALSE(rig.ps->isPlaying());
  EXPECT_TRUE(rig.ps->isAlive());
  rig.ps->clear();
  EXPECT_FALSE(rig.ps->isAlive());
}

TEST(ParticleSystem, PlayOnAwakePlaysWhenTheObjectIsFirstActivated) {
  Rig rig([](ParticleSystem& ps) {
    ps.emission.bursts = {{0, 2}};
    // Deactivated before creation ends, so play on awake has to wait for the first activation.
    ps.gameObject().setActive(false);
  });
  rig.run(0.1f);
  EXPECT_FALSE(rig.ps->isPlaying());
  rig.ps->gameObject().setActive(true);
  // Activation starts playback at once; the burst itself appears when a frame runs.
  EXPECT_TRUE(rig.ps->isPlaying());
  rig.run(0.1f);
  EXPECT_EQ(rig.ps->particleCount(), 2u);
}

}  // namespace
}  // namespace engine
