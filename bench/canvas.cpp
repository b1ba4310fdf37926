// The canvas part of a frame with the level's interface ("prefabs/UI/GameUI") at a phone's 540 x 960:
// layout of every element, routing a touch to the topmost target, and drawing the canvas offscreen
// (Mesa's llvmpipe without a GPU). The interface shows the HUD with the victory screen over it, the
// busiest picture it has: 3 objective rows, 3 stars with glows, 3 buttons.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "game/GameComponents.h"
#include "core/GameManager.h"
#include "core/GameIdentity.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/gl/GlCanvasRenderer.h"
#include "engine/render/gl/GlOffscreenTarget.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/PointerRouter.h"
#include "ui/level/UI_game.h"
#include "ui/level/VictoryScreen.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The interface alone on an empty runtime, level A1 current, the victory screen faded in.
std::unique_ptr<engine::Runtime> makeInterface(benchmark::State& state) {
  auto rt = std::make_unique<engine::Runtime>(KESTRAVA_SOURCE_DIR "/content");
  registerGameComponents(rt->content().registry());
  auto dir = std::filesystem::temp_directory_path() / "kestrava-bench-canvas";
  std::filesystem::create_directories(dir);
  rt->setDataDirectory(dir.string());
  rt->system<engine::Input>().setScreen(kWidth, kHeight, 160);
  GameManager::init(*rt);
  GameManager::setupLevel("A1", -1);
  engine::GameObject* root = rt->instantiate("prefabs/UI/GameUI");
  if (!root) {
    state.SkipWithError("the interface template does not load");
    return rt;
  }
  root->setActive(true);
  auto* hud = root->getComponent<UI_game>();
  hud->initGame();
  hud->initGameOver(true);
  GameManager::currentLevelProgress->numStars = 3;
  hud->victoryScreen->setup(1.5f, 2, 3, {0, 1, 2});
  for (int i = 0; i < 60; ++i) rt->tick(1.0f / 60);
  return rt;
}

// Every element's rectangle, as drawing and routing work them out.
void BM_CanvasLayout(benchmark::State& state) {
  auto rt = makeInterface(state);
  int elements = 0;
  for (auto _ : state) {
    elements = 0;
    engine::CanvasWalk::visit(*rt, kWidth, kHeight, false, [&](const engine::CanvasWalk::Node& node) {
      benchmark::DoNotOptimize(node.layout.rect.x);
      ++elements;
    });
  }
  state.counters["elements"] = elements;
  rt.reset();
  GameManager::shutdown();
}
BENCHMARK(BM_CanvasLayout)->Unit(benchmark::kMicrosecond);

// One touch routed: the topmost target under the next button, and under an empty corner.
void BM_CanvasRouting(benchmark::State& state) {
  auto rt = makeInterface(state);
  const engine::PointerRouter& router = rt->system<engine::PointerRouter>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(router.handlerObjectAt({395, 240}));
    benchmark::DoNotOptimize(router.raycast({5, 5}));
  }
  rt.reset();
  GameManager::shutdown();
}
BENCHMARK(BM_CanvasRouting)->Unit(benchmark::kMicrosecond);

// The canvas drawn over a cleared target; finish() makes it include the rasteriser's work.
void BM_CanvasDraw(benchmark::State& state) {
  engine::WindowSettings settings;
  settings.width = kWidth;
  settings.height = kHeight;
  settings.hidden = true;
  engine::GlWindow window(settings);
  {
    engine::GlRenderer renderer(GameIdentity::canvasFont());
    engine::GlCanvasRenderer canvas(GameIdentity::canvasFont());
    engine::GlTextureCache textures;
    engine::GlOffscreenTarget target(kWidth, kHeight);
    auto rt = makeInterface(state);
    target.bind();
    int quads = canvas.draw(*rt, textures, kWidth, kHeight);  // first use loads the sprites and the font
    renderer.finish();
    for (auto _ : state) {
      quads = canvas.draw(*rt, textures, kWidth, kHeight);
      renderer.finish();
    }
    state.counters["quads"] = quads;
    rt.reset();
    GameManager::shutdown();
  }
}
BENCHMARK(BM_CanvasDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
