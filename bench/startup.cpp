// Start-up to the first frame drawn: a window with its GL context, the renderer (shaders), the
// runtime with the game's components, the game's first scene on a first run (a fresh data folder)
// and its first frame, finished by the GL. Process start itself (loading the libraries) is what
// `kestrava --version` takes on top. Mesa keeps compiled shaders on disk between runs; run with
// MESA_SHADER_CACHE_DISABLE=true to time a first start on a machine.
// BM_StartToPlay goes on, frame after frame at the pace the machine allows, until level 3's
// loading cover has gone and the first frame without it is finished: the wait before play.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/GameIdentity.h"
#include "game/GameRuntime.h"
#include "engine/core/Runtime.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/platform/sdl/WindowLoop.h"

namespace {

struct Game {
  engine::GlWindow window{engine::WindowSettings{}};
  engine::GlRenderer renderer{GameIdentity::canvasFont()};
  engine::Runtime runtime{GameRuntime::contentRoot()};
  std::unique_ptr<engine::WindowLoop> loop;
};

// A fresh data folder for one start, as a first run has; empty when none can be made.
std::string freshDataFolder() {
  std::string dir = (std::filesystem::temp_directory_path() / "kestrava-bench-XXXXXX").string();
  return ::mkdtemp(dir.data()) ? dir : std::string();
}

// The game as its window starts it, on `dataFolder`, with `scene` loaded.
std::unique_ptr<Game> startGame(const std::string& dataFolder, const std::string& scene, benchmark::State& state) {
  auto game = std::make_unique<Game>();
  GameRuntime::configure(game->runtime, dataFolder);
  game->renderer.setEdgeSmoothing(game->window.softwareRasterizer());
  game->loop = std::make_unique<engine::WindowLoop>(game->runtime, game->window, game->renderer);
  if (!game->runtime.loadSceneNow(scene)) state.SkipWithError("the scene does not load");
  return game;
}

void BM_StartToFirstFrame(benchmark::State& state) {
  const std::string scene = state.range(0) ? "Scenes/Levels/L_3" : GameRuntime::firstScene();
  for (auto _ : state) {
    state.PauseTiming();
    const std::string dir = freshDataFolder();
    if (dir.empty()) {
      state.SkipWithError("no temporary folder");
      return;
    }
    state.ResumeTiming();
    auto game = startGame(dir, scene, state);
    game->loop->frame(0);
    game->renderer.finish();
    state.PauseTiming();
    game.reset();
    GameRuntime::shutdown();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
  state.SetLabel(scene);
}
BENCHMARK(BM_StartToFirstFrame)->ArgName("level3")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartToPlay(benchmark::State& state) {
  const std::string scene = "Scenes/Levels/L_3";
  long frames = 0;
  double firstUncoveredMs = 0;  // the frame the cover has gone from, added up over the iterations
  for (auto _ : state) {
    state.PauseTiming();
    const std::string dir = freshDataFolder();
    if (dir.empty()) {
      state.SkipWithError("no temporary folder");
      return;
    }
    state.ResumeTiming();
    auto game = startGame(dir, scene, state);
    // As the game's loop does it: each frame advances by the time the one before took.
    auto last = std::chrono::steady_clock::now();
    float delta = 0;
    bool covered = true;
    for (int frame = 0; covered && frame < 1000; ++frame) {
      covered = game->runtime.find("LoadingScreen") != nullptr;
      game->loop->frame(delta);
      if (!covered) game->renderer.finish();
      ++frames;
      const auto now = std::chrono::steady_clock::now();
      delta = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    firstUncoveredMs += delta * 1000.0;
    state.PauseTiming();
    game.reset();
    GameRuntime::shutdown();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["uncovered_ms"] = benchmark::Counter(firstUncoveredMs, benchmark::Counter::kAvgIterations);
  state.SetLabel(scene);
}
BENCHMARK(BM_StartToPlay)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
