#include "app/HeadlessRunner.h"

#include <cmath>
#include <ostream>

#include "app/CommandLine.h"
#include "app/Launch.h"
#include "core/GameRuntime.h"
#include "engine/core/Runtime.h"
#include "level/HeadlessSession.h"

int runHeadless(const CommandLine& options, std::ostream& out, std::ostream& err) {
  Launch launch;
  if (int status = launch.prepare(options, err)) return status;
  HeadlessSession session(GameRuntime::contentRoot(), launch.dataDirectory, launch.seed);
  session.runtime().log().setEcho(&out);
  if (int status = launch.checkScene(session.runtime(), err)) return status;
  if (int status = launch.loadScene(session.runtime(), err)) return status;
  session.setTaps(options.taps);
  // Frames, not game time, bound the run: a frozen level (time scale 0) still ends.
  const long frames = std::lround(options.seconds / HeadlessSession::kFrameSeconds);
  for (long i = 0; i < frames; ++i) session.tick();
  session.runtime().deliverQuit();
  return 0;
}
