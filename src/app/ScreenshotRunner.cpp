#include "app/ScreenshotRunner.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>

#include "app/CommandLine.h"
#include "app/Launch.h"
#include "core/GameIdentity.h"
#include "game/GameRuntime.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/UiTree.h"
#include "engine/render/gl/GlOffscreenTarget.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/platform/sdl/GlWindow.h"

int runScreenshot(const CommandLine& options, std::ostream& out, std::ostream& err) {
  Launch launch;
  if (int status = launch.prepare(options, err)) return status;
  engine::Runtime runtime(GameRuntime::contentRoot());
  GameRuntime::configure(runtime, launch.dataDirectory);
  // With --seed, a screenshot with scripted taps shows the same run every time.
  runtime.random().reseed(launch.seed);
  runtime.log().setEcho(&out);
  if (int status = launch.checkScene(runtime, err)) return status;
  try {
    engine::WindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.hidden = true;
    engine::GlWindow window(settings);
    engine::GlRenderer renderer(GameIdentity::canvasFont());
    // The picture has the requested size whatever the display's scaling.
    engine::GlOffscreenTarget target(options.windowWidth, options.windowHeight);
    auto& input = runtime.system<engine::Input>();
    input.setScreen(target.width(), target.height(), window.dpi());
    if (int status = launch.loadScene(runtime, err)) return status;

    engine::InputScript taps = options.input;
    const float frame = 1.0f / 60.0f;
    // At least one frame: the first picture a player sees is drawn after the first frame's calls.
    const long frames = std::max(1L, std::lround(options.at * 60.0));
    auto drawScene = [&] {
      target.bind();
      renderer.drawFrame(runtime, target.width(), target.height());
    };
    for (long i = 0; i < frames; ++i) {
      // Only the last frame is drawn: earlier ones would cost time and change nothing.
      if (i == frames - 1) runtime.setDrawCallback(drawScene);
      taps.beforeFrame(input, runtime.time().time);
      runtime.tick(options.at > 0 ? frame : 0.0f);
    }
    runtime.setDrawCallback(nullptr);
    if (options.uiTree) out << engine::UiTree::text(runtime) << '\n';
    engine::Image image = target.readPixels();
    // The window shows no alpha: what translucent sprites leave in the alpha channel is not part
    // of the picture (kept, a viewer would show them lighter than the game draws them).
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    engine::GlOffscreenTarget::unbind();
    runtime.deliverQuit();
    GameRuntime::shutdown();
    std::string why;
    if (!engine::writePng(options.screenshot, image, why)) {
      err << "kestrava: cannot write " << options.screenshot << ": " << why << '\n';
      return 1;
    }
  } catch (const std::runtime_error& e) {
    err << "kestrava: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
