// Physics cost of a busy level: 40 traffic vehicles rolling on four roads and 300 shells in flight,
// each shell, as the game's do, looking for what a sphere of radius 0.1 meets on the 0.5 units it
// flew in the last step (a capsule overlap around that path). Reported per physics step (simulation
// plus every shell's sweep), per step of the simulation alone, and per sweep.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kVehicles = 40;
constexpr int kShells = 300;
constexpr float kRoad = 11;
constexpr float kShellSpeed = 25;

struct Level {
  engine::Runtime rt{KESTRAVA_SOURCE_DIR "/content"};
  std::vector<engine::RigidBody*> vehicles;
  std::vector<engine::RigidBody*> shells;
  engine::PhysicsWorld& world = rt.system<engine::PhysicsWorld>();

  Level() {
    auto& ground = rt.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 10});
    ground.addComponent<engine::BoxCollider>().setSize({60, 1, 60});
    for (int i = 0; i < kVehicles; ++i) {
      int road = i % 4;
      auto& car = rt.createObject("Vehicle");
      car.transform().setPosition({-kRoad + (i / 4) * 2.2f, 0.5f, 4.0f + road * 4});
      car.addComponent<engine::SphereCollider>();
      auto& rb = car.addComponent<engine::RigidBody>();
      rb.maxAngularVelocity = 90000;
      rb.setAngularVelocity({0, 0, road % 2 ? 35.0f : -35.0f});
      vehicles.push_back(&rb);
    }
    for (int i = 0; i < kShells; ++i) {
      auto& shell = rt.createObject("Shell");
      shell.setLayer(engine::Layers::IgnoreRaycast);  // a shell's own queries leave it out
      shell.transform().setPosition({-10 + (i % 30) * 0.69f, 0.6f, (i / 30) * 2.0f});
      auto& collider = shell.addComponent<engine::SphereCollider>();
      collider.setRadius(0.1f);
      collider.setTrigger(true);
      auto& rb = shell.addComponent<engine::RigidBody>();
      rb.useGravity = false;
      rb.setVelocity({0, 0, kShellSpeed});
      shells.push_back(&rb);
    }
    // Settle: the first step builds every body's shape.
    for (int i = 0; i < 10; ++i) step();
  }

  // Vehicles wrap around their road and shells go back to the start, both by teleporting.
  void wrap() {
    for (auto* rb : vehicles) {
      engine::Vec3 p = rb->position();
      if (p.x > kRoad) rb->setPosition({-kRoad, p.y, p.z});
      if (p.x < -kRoad) rb->setPosition({kRoad, p.y, p.z});
    }
    for (auto* rb : shells) {
      engine::Vec3 p = rb->position();
      if (p.z > 20) rb->setPosition({p.x, p.y, p.z - 20});
    }
  }

  size_t sweep(engine::RigidBody& shell) {
    engine::Vec3 p = shell.position();
    return world.overlapCapsule(p - engine::Vec3{0, 0, kShellSpeed * kStep}, p, 0.1f).size();
  }

  size_t step() {
    size_t hits = 0;
    for (auto* rb : shells) hits += sweep(*rb);
    world.fixedStep(kStep);
    wrap();
    return hits;
  }
};

void BM_PhysicsStepWithSweeps(benchmark::State& state) {
  Level level;
  for (auto _ : state) benchmark::DoNotOptimize(level.step());
  state.counters["sweeps_per_step"] = kShells;
}
BENCHMARK(BM_PhysicsStepWithSweeps)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepAlone(benchmark::State& state) {
  Level level;
  for (auto _ : state) {
    level.world.fixedStep(kStep);
    level.wrap();
  }
}
BENCHMARK(BM_PhysicsStepAlone)->Unit(benchmark::kMicrosecond);

void BM_ShellSweep(benchmark::State& state) {
  Level level;
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(level.sweep(*level.shells[next]));
    next = (next + 1) % level.shells.size();
  }
}
BENCHMARK(BM_ShellSweep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
