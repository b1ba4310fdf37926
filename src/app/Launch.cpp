#include "app/Launch.h"

#include <ostream>

#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "game/GameRuntime.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

int Launch::prepare(const CommandLine& options, std::ostream& err) {
  std::string error;
  dataDirectory = prepareDataDirectory(options.dataDir, error);
  if (dataDirectory.empty()) {
    err << "kestrava: " << error << '\n';
    return 1;
  }
  if (!lock.acquire(dataDirectory, error)) {
    err << "kestrava: " << error << '\n';
    return 3;
  }
  scene = options.scene.empty() ? GameRuntime::firstScene() : options.scene;
  seed = options.seed ? *options.seed : engine::Random::deviceSeed();
  return 0;
}

int Launch::checkScene(const engine::Runtime& runtime, std::ostream& err) const {
  if (runtime.sceneExists(scene)) return 0;
  err << "kestrava: no scene \"" << scene << "\"\n";
  return 2;
}

int Launch::loadScene(engine::Runtime& runtime, std::ostream& err) const {
  if (runtime.loadSceneNow(scene)) return 0;
  err << "kestrava: the scene \"" << scene << "\" could not be loaded (see the log above)\n";
  return 1;
}
