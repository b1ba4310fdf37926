// The autoplayer: one level and mode played (look-ahead, planning and the real run) on one core,
// and every level in both modes through worker processes, one at a time and one per core.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/GameRuntime.h"
#include "engine/core/Runtime.h"
#include "autoplay/AutoplayBatch.h"
#include "autoplay/LevelAutoplay.h"

namespace {

LevelAutoplay::Options run(int level, bool hold) {
  LevelAutoplay::Options options;
  options.contentRoot = GameRuntime::contentRoot();
  options.scene = "Scenes/Levels/L_" + std::to_string(level);
  options.holdToFire = hold;
  return options;
}

// Every level the content has, in both modes.
std::vector<LevelAutoplay::Options> everyRun() {
  engine::Runtime probe(GameRuntime::contentRoot());
  std::vector<LevelAutoplay::Options> runs;
  for (int level = 1; probe.sceneExists("Scenes/Levels/L_" + std::to_string(level)); ++level)
    for (bool hold : {false, true}) runs.push_back(run(level, hold));
  return runs;
}

void BM_AutoplayOneRun(benchmark::State& state) {
  const LevelAutoplay::Options options = run(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    AutoplayResult result = LevelAutoplay(options).play();
    if (result.outcome != "won") state.SkipWithError(("not won: " + result.outcome + result.error).c_str());
  }
}
BENCHMARK(BM_AutoplayOneRun)
    ->ArgNames({"level", "hold"})
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Seconds per run (not per batch) when all runs go through the workers; 0 workers: one per core.
void BM_AutoplayEveryRun(benchmark::State& state) {
  const std::vector<LevelAutoplay::Options> runs = everyRun();
  for (auto _ : state) benchmark::DoNotOptimize(AutoplayBatch::playAll(runs, static_cast<int>(state.range(0))));
  state.counters["runs"] = static_cast<double>(runs.size());
  state.counters["seconds_per_run"] = benchmark::Counter(static_cast<double>(state.iterations() * runs.size()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AutoplayEveryRun)->ArgName("workers")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
