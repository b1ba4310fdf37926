#include "app/HeadlessRunner.h"

#include <cmath>
#include <ostream>

#include "app/CommandLine.h"
#include "app/Launch.h"
#include "core/GameRuntime.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/UiTree.h"
#include "level/HeadlessSession.h"

namespace {
// A phone-like density for the headless screen.
constexpr float kHeadlessDpi = 160;
}  // namespace

int runHeadless(const CommandLine& options, std::ostream& out, std::ostream& err) {
  Launch launch;
  if (int status = launch.prepare(options, err)) return status;
  HeadlessSession session(GameRuntime::contentRoot(), launch.dataDirectory);
  session.runtime().log().setEcho(&out);
  session.runtime().system<engine::Input>().setScreen(options.windowWidth, options.windowHeight, kHeadlessDpi);
  if (int status = launch.checkScene(session.runtime(), err)) return status;
  if (int status = launch.loadScene(session.runtime(), err)) return status;
  session.setInput(options.input);
  // Frames, not game time, bound the run: a frozen level (time scale 0) still ends.
  const long frames = std::lround(options.seconds / HeadlessSession::kFrameSeconds);
  for (long i = 0; i < frames; ++i) session.tick();
  if (options.uiTree) out << engine::UiTree::dump(session.runtime()).dump() << '\n';
  session.runtime().deliverQuit();
  return 0;
}
