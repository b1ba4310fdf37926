#include "app/WindowRunner.h"

#include <memory>
#include <ostream>
#include <stdexcept>

#include "app/CommandLine.h"
#include "app/Launch.h"
#include "app/PageContent.h"
#include "core/GameIdentity.h"
#include "game/GameRuntime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlUrlOpener.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/platform/sdl/WindowLoop.h"

int runWindow(const CommandLine& options, std::ostream& out, std::ostream& err) {
  Launch launch;
  if (int status = launch.prepare(options, err)) return status;
  // Everything the frames use lives on the heap: in a browser the loop outlives this call, which
  // never returns there.
  auto runtime = std::make_unique<engine::Runtime>(GameRuntime::contentRoot());
  GameRuntime::configure(*runtime, launch.dataDirectory);
  PageContent::attach(*runtime);
  runtime->random().reseed(launch.seed);
  runtime->log().setEcho(&out);
  if (int status = launch.checkScene(*runtime, err)) return status;
  // A player's session: sound on the default device (silent without one) and reminders that the
  // desktop shows when they are due.
  runtime->system<engine::AudioSystem>().open(engine::AudioOutput::Device);
  runtime->platform().setNotifications(std::make_unique<engine::DesktopNotifications>(
      launch.dataDirectory, engine::DesktopNotifications::findSession(), GameIdentity::kReminderUnitPrefix));
  try {
    engine::WindowSettings settings;
    settings.title = GameIdentity::kName;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.fullscreen = options.fullscreen;
    auto window = std::make_unique<engine::GlWindow>(settings);
    if (window->videoDriver() == "offscreen") {
      err << "kestrava: no display found; the game runs unseen (SDL's offscreen driver)\n";
    } else {
      // Unseen runs keep the default, which logs the link instead.
      engine::Runtime* game = runtime.get();
      runtime->platform().setUrlOpener([game](const std::string& url) {
        game->log().write("open url: " + url);
        if (!engine::SdlUrlOpener::open(url)) game->log().write("could not open url: " + url);
      });
    }
    auto renderer = std::make_unique<engine::GlRenderer>(GameIdentity::canvasFont());
    // A software rasteriser gets no multisampling (see WindowLoop): its edges are smoothed instead.
    renderer->setEdgeSmoothing(window->softwareRasterizer());
    auto loop = std::make_unique<engine::WindowLoop>(*runtime, *window, *renderer);
    loop->setFrameStep(options.frameStep);
    // The scene is loaded once the screen size is known, so start-up code sees the real screen.
    if (int status = launch.loadScene(*runtime, err)) return status;
    loop->run();
    GameRuntime::shutdown();
  } catch (const std::runtime_error& e) {
    err << "kestrava: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
