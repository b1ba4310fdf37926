// One frame of level 3 (traffic, tanks, physics steps included) with 50 shells in flight, headless.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "game/GameRuntime.h"
#include "combat/Bullet.h"
#include "engine/core/Runtime.h"
#include "game/HeadlessSession.h"
#include "level/LevelManager.h"

namespace {

constexpr int kShells = 50;
constexpr float kFrom = 2, kTo = 44;  // shells fly this stretch of the firing line, then start over

void BM_LevelFrameWithShells(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "kestrava-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    HeadlessSession session(GameRuntime::contentRoot(), dir);
    if (!session.loadScene("Scenes/Levels/L_3")) {
      state.SkipWithError("Scenes/Levels/L_3 did not load");
      return;
    }
    engine::Runtime& rt = session.runtime();
    LevelManager* manager = rt.findFirst<LevelManager>();
    session.runUntil(0.5f, [] { return false; });
    manager->gameStarted = true;
    // Above the traffic, so that they fly the whole stretch sweeping as in play.
    for (int i = 0; i < kShells; ++i) manager->spawnBullet({0, 6, kFrom + (kTo - kFrom) * i / kShells});
    for (auto _ : state) {
      session.tick();
      state.PauseTiming();
      for (Bullet* shell : rt.findAll<Bullet>()) {
        if (shell->bulletTransform->transform().position().z < kTo) continue;
        rt.destroy(&shell->gameObject());
        manager->spawnBullet({0, 6, kFrom});
      }
      state.ResumeTiming();
    }
    state.counters["shells"] = static_cast<double>(rt.findAll<Bullet>().size());
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_LevelFrameWithShells)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
