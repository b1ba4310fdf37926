#include "app/Launch.h"

#include <ostream>

#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "engine/content/ContentLibrary.h"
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
  // The lock is a member, so it outlasts this call and is held as long as the Launch object.
  if (!lock.acquire(dataDirectory, error)) {
    err << "kestrava: " << error << '\n';
    return 3;
  }
  scene = options.scene.empty() ? GameRuntime::firstScene() : options.scene;
  // Tests whether a seed was given, not its value, so --seed 0 is a fixed seed too.
  seed = options.seed ? *options.seed : engine::Random::deviceSeed();
  return 0;
}

int Launch::checkScene(engine::Runtime& runtime, std::ostream& err) const {
  // A scene of content still on its way is looked for once it has come.
  if (runtime.sceneExists(scene) || runtime.content().arriving()) return 0;
  err << "kestrava: no scene \"" << scene << "\"\n";
  return 2;
}

int Launch::loadScene(engine::Runtime& runtime, std::ostream& err) const {
  if (!runtime.sceneExists(scene) && runtime.content().arriving()) {
    runtime.loadScene(scene);  // at the end of the first frame after it has come
    return 0;
  }
  if (runtime.loadSceneNow(scene)) return 0;
  err << "kestrava: the scene \"" << scene << "\" could not be loaded (see the log above)\n";
  return 1;
}
