#include "app/WindowRunner.h"

#include <ostream>
#include <stdexcept>

#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "core/GameRuntime.h"
#include "engine/core/Runtime.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/gl/WindowLoop.h"

int runWindow(const CommandLine& options, std::ostream& out, std::ostream& err) {
  std::string error;
  std::string dataDir = prepareDataDirectory(options.dataDir, error);
  if (dataDir.empty()) {
    err << "kestrava: " << error << '\n';
    return 1;
  }
  engine::Runtime runtime(GameRuntime::contentRoot());
  GameRuntime::configure(runtime, dataDir);
  runtime.log().setEcho(&out);
  std::string scene = options.scene.empty() ? GameRuntime::firstScene() : options.scene;
  if (!runtime.sceneExists(scene)) {
    err << "kestrava: no scene \"" << scene << "\"\n";
    return 2;
  }
  try {
    engine::WindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.fullscreen = options.fullscreen;
    engine::GlWindow window(settings);
    if (window.videoDriver() == "offscreen")
      err << "kestrava: no display found; the game runs unseen (SDL's offscreen driver)\n";
    engine::GlRenderer renderer;
    engine::WindowLoop loop(runtime, window, renderer);
    // The scene is loaded once the screen size is known, so start-up code sees the real screen.
    if (!runtime.loadSceneNow(scene)) {
      err << "kestrava: the scene \"" << scene << "\" could not be loaded (see the log above)\n";
      return 1;
    }
    loop.run();
    GameRuntime::shutdown();
  } catch (const std::runtime_error& e) {
    err << "kestrava: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
