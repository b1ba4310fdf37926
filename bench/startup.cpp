// Start-up to the first frame drawn: a window with its GL context, the renderer (shaders), the
// runtime with the game's components, the game's first scene on a first run (a fresh data folder)
// and its first frame, finished by the GL. Process start itself (loading the libraries) is what
// `kestrava --version` takes on top. Mesa keeps compiled shaders on disk between runs; run with
// MESA_SHADER_CACHE_DISABLE=true to time a first start on a machine.
#include <benchmark/benchmark.h>
#include <stdlib.h>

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

void BM_StartToFirstFrame(benchmark::State& state) {
  const std::string scene = state.range(0) ? "Scenes/Levels/L_3" : GameRuntime::firstScene();
  for (auto _ : state) {
    state.PauseTiming();
    std::string dir = (std::filesystem::temp_directory_path() / "kestrava-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
      state.SkipWithError("no temporary folder");
      return;
    }
    state.ResumeTiming();
    auto game = std::make_unique<Game>();
    GameRuntime::configure(game->runtime, dir);
    // As the game's window does it.
    game->renderer.setEdgeSmoothing(game->window.softwareRasterizer());
    game->loop = std::make_unique<engine::WindowLoop>(game->runtime, game->window, game->renderer);
    if (!game->runtime.loadSceneNow(scene)) state.SkipWithError("the scene does not load");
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

}  // namespace

BENCHMARK_MAIN();
