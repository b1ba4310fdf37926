#include "app/HeadlessRunner.h"

#include <cmath>
#include <ostream>

#include "app/CommandLine.h"
#include "app/ContentRoot.h"
#include "app/DataDirectory.h"
#include "app/GameSession.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/TapScript.h"

int runHeadless(const CommandLine& options, std::ostream& out, std::ostream& err) {
  std::string error;
  std::string dataDir = prepareDataDirectory(options.dataDir, error);
  if (dataDir.empty()) {
    err << "kestrava: " << error << '\n';
    return 1;
  }
  engine::Runtime runtime(contentRoot());
  configureGameRuntime(runtime, dataDir);
  runtime.log().setEcho(&out);
  std::string scene = options.scene.empty() ? firstScene() : options.scene;
  if (!runtime.sceneExists(scene)) {
    err << "kestrava: no scene \"" << scene << "\"\n";
    return 2;
  }
  if (!runtime.loadSceneNow(scene)) {
    err << "kestrava: the scene \"" << scene << "\" could not be loaded (see the log above)\n";
    return 1;
  }
  auto& input = runtime.system<engine::Input>();
  engine::TapScript taps(options.taps, {input.screenWidth() * 0.5f, input.screenHeight() * 0.5f});
  const float frame = 1.0f / 60.0f;
  const long frames = std::lround(options.seconds * 60.0);
  for (long i = 0; i < frames; ++i) {
    taps.beforeFrame(input, runtime.time().time);
    runtime.tick(frame);
  }
  runtime.deliverQuit();
  shutdownGameRuntime(runtime);
  return 0;
}
