#include "app/HeadlessRunner.h"

#include <cmath>
#include <ostream>

#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "core/GameRuntime.h"
#include "engine/core/Runtime.h"
#include "level/HeadlessSession.h"

int runHeadless(const CommandLine& options, std::ostream& out, std::ostream& err) {
  std::string error;
  std::string dataDir = prepareDataDirectory(options.dataDir, error);
  if (dataDir.empty()) {
    err << "kestrava: " << error << '\n';
    return 1;
  }
  HeadlessSession session(GameRuntime::contentRoot(), dataDir);
  session.runtime().log().setEcho(&out);
  std::string scene = options.scene.empty() ? GameRuntime::firstScene() : options.scene;
  if (!session.runtime().sceneExists(scene)) {
    err << "kestrava: no scene \"" << scene << "\"\n";
    return 2;
  }
  if (!session.loadScene(scene)) {
    err << "kestrava: the scene \"" << scene << "\" could not be loaded (see the log above)\n";
    return 1;
  }
  session.setTaps(options.taps);
  // Frames, not game time, bound the run: a frozen level (time scale 0) still ends.
  const long frames = std::lround(options.seconds / HeadlessSession::kFrameSeconds);
  for (long i = 0; i < frames; ++i) session.tick();
  session.runtime().deliverQuit();
  return 0;
}
