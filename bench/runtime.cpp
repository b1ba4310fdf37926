// One frame of the runtime itself: 2,000 objects with a few components each, no physics or drawing.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"

namespace {

// Small components doing what typical game components do per call: read time, touch a transform.
class Spin : public engine::Component {
 public:
  void update() override { transform().rotate(engine::Vec3::up(), 90 * runtime().time().deltaTime); }
};
class Drift : public engine::Component {
 public:
  void fixedUpdate() override {
    auto p = transform().localPosition();
    p.x += 0.01f;
    transform().setLocalPosition(p);
  }
};
class Follow : public engine::Component {
 public:
  void lateUpdate() override { sum += transform().position().x; }
  float sum = 0;
};

void buildScene(engine::Runtime& rt, int objects) {
  for (int i = 0; i < objects; ++i) {
    auto& root = rt.createObject("o" + std::to_string(i));
    root.addComponent<Spin>();
    root.addComponent<Drift>();
    auto& child = rt.createObject("c", &root);
    child.addComponent<Follow>();
  }
}

void BM_RuntimeFrame(benchmark::State& state) {
  engine::Runtime rt("");
  const int objects = static_cast<int>(state.range(0));
  buildScene(rt, objects / 2);  // half roots, half children
  rt.tick(1.0f / 60);
  for (auto _ : state) rt.tick(1.0f / 60);
  // Per frame: each root has one update and (0.83 on average) fixed calls, each child one lateUpdate.
  double callsPerFrame = objects / 2 * (1 + 50.0 / 60.0) + objects / 2;
  state.counters["objects"] = objects;
  state.counters["ns_per_component_call"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * callsPerFrame, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RuntimeFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
