// Drawing cost and frame-loop cost at a phone's 540 x 960, offscreen on whatever GL the machine has
// (Mesa's llvmpipe software rasteriser without a GPU). The scene is level 3 when the content has it,
// else a generated street of about 200 meshes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "game/GameComponents.h"
#include "core/GameManager.h"
#include "core/GameIdentity.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/gl/GlOffscreenTarget.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/platform/sdl/WindowLoop.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
const char* kLevel = "Scenes/Levels/L_3";

void addMesh(engine::Runtime& rt, const char* mesh, engine::Vec3 position, engine::Vec3 scale, engine::Color color) {
  auto& object = rt.createObject(mesh);
  object.transform().setPosition(position);
  object.transform().setLocalScale(scale);
  auto& renderer = object.addComponent<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.material().color = color;
}

// A camera behind and above a tank, a road crossing, rows of boxes, trees and wheels: 200 meshes.
void buildStreet(engine::Runtime& rt) {
  auto& camera = rt.createObject("Camera");
  camera.addComponent<engine::Camera>();
  camera.transform().setPosition({0, 9, -8});
  camera.transform().setEulerAngles({35, 0, 0});
  auto& sun = rt.createObject("Sun");
  sun.addComponent<engine::Light>().type = engine::LightType::Directional;
  sun.transform().setEulerAngles({50, -30, 0});
  addMesh(rt, "plane", {0, 0, 20}, {40, 1, 80}, {0.4f, 0.6f, 0.3f, 1});
  int count = 1;
  for (int row = 0; count < 200; ++row) {
    float z = 2.0f + row * 3.0f;
    for (int column = -3; column <= 3 && count < 200; ++column, ++count) {
      static const char* meshes[] = {"box", "cylinder", "sphere", "cone", "wheel"};
      engine::Color color{0.3f + 0.1f * (row % 5), 0.5f, 0.2f + 0.1f * (column + 3), 1};
      addMesh(rt, meshes[(row + column + 3) % 5], {column * 2.5f, 0.5f, z}, {1, 1 + 0.3f * (row % 3), 1}, color);
    }
  }
}

// A runtime on level 3 (with the game's components and a scratch data folder) or on the street.
std::unique_ptr<engine::Runtime> makeScene(benchmark::State& state) {
  auto rt = std::make_unique<engine::Runtime>(KESTRAVA_SOURCE_DIR "/content");
  if (rt->sceneExists(kLevel)) {
    registerGameComponents(rt->content().registry());
    auto dir = std::filesystem::temp_directory_path() / "kestrava-bench-render";
    std::filesystem::create_directories(dir);
    rt->setDataDirectory(dir.string());
    rt->random().reseed(1);
    if (!rt->loadSceneNow(kLevel)) state.SkipWithError("level 3 does not load");
    state.SetLabel("L_3");
  } else {
    buildStreet(*rt);
    state.SetLabel("generated street");
  }
  // Let the scene settle (set-up, cover removed, first traffic).
  for (int i = 0; i < 60; ++i) rt->tick(1.0f / 60);
  return rt;
}

engine::WindowSettings hiddenPhoneWindow() {
  engine::WindowSettings settings;
  settings.width = kWidth;
  settings.height = kHeight;
  settings.hidden = true;
  return settings;
}

// Milliseconds per drawn frame: without multisampling, with the 4x multisampling the game uses on a
// real GPU, and with the edge smoothing it uses on a software rasteriser instead; finish() makes the
// measurement include the rasteriser's work.
void BM_DrawFrame(benchmark::State& state) {
  engine::GlWindow window(hiddenPhoneWindow());
  {
    engine::GlRenderer renderer(GameIdentity::canvasFont());
    renderer.setEdgeSmoothing(state.range(1) != 0);
    engine::GlOffscreenTarget target(kWidth, kHeight, static_cast<int>(state.range(0)));
    auto rt = makeScene(state);
    target.bind();
    renderer.drawFrame(*rt, kWidth, kHeight);  // first use builds meshes and loads textures
    renderer.finish();
    for (auto _ : state) {
      renderer.drawFrame(*rt, kWidth, kHeight);
      renderer.finish();
    }
    state.counters["meshes"] = renderer.lastFrame().meshes;
    state.counters["culled"] = renderer.lastFrame().culled;
    state.counters["sprites"] = renderer.lastFrame().particles;
    state.counters["smoothed"] = renderer.lastFrame().smoothed;  // share of the picture
    rt.reset();
    GameManager::shutdown();
  }
}
BENCHMARK(BM_DrawFrame)
    ->ArgNames({"msaa", "smoothing"})
    ->Args({0, 0})
    ->Args({4, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The loop's own cost per frame without drawing: events, the runtime's frame (with the scene's
// components and physics) and presenting, through the null renderer.
void BM_FrameLoopWithoutDrawing(benchmark::State& state) {
  engine::GlWindow window(hiddenPhoneWindow());
  engine::NullRenderer renderer;
  {
    auto rt = makeScene(state);
    engine::WindowLoop loop(*rt, window, renderer);
    for (auto _ : state) benchmark::DoNotOptimize(loop.frame(1.0f / 60));
  }
  GameManager::shutdown();
}
BENCHMARK(BM_FrameLoopWithoutDrawing)->Unit(benchmark::kMillisecond);

// The same loop on an empty runtime: what the loop itself adds to a frame.
void BM_FrameLoopEmptyScene(benchmark::State& state) {
  engine::GlWindow window(hiddenPhoneWindow());
  engine::NullRenderer renderer;
  engine::Runtime rt("");
  engine::WindowLoop loop(rt, window, renderer);
  for (auto _ : state) benchmark::DoNotOptimize(loop.frame(1.0f / 60));
}
BENCHMARK(BM_FrameLoopEmptyScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
