/*
 * Plays a scene for a fixed number of frames with no window, then optionally prints the interface
 * tree and finishes a sound recording. Launch supplies the folder, scene and seed, and the session
 * owns the runtime that is ticked. The screen size and the recorder are set before the scene
 * loads, so its start-up code already meets both.
 */
#include "app/HeadlessRunner.h"

#include <cmath>
#include <memory>
#include <ostream>

#include "app/CommandLine.h"
#include "app/Launch.h"
#include "game/GameRuntime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/UiTree.h"
#include "game/HeadlessSession.h"

namespace {
// A phone-like density for the headless screen.
constexpr float kHeadlessDpi = 160;
}  // namespace

int runHeadless(const CommandLine& options, std::ostream& out, std::ostream& err) {
  // Declared before the session, so it is destroyed after it: the folder stays locked until the
  // runtime is gone.
  Launch launch;
  if (int status = launch.prepare(options, err)) return status;
  HeadlessSession session(GameRuntime::contentRoot(), launch.dataDirectory, launch.seed);
  session.runtime().log().setEcho(&out);
  session.runtime().system<engine::Input>().setScreen(options.windowWidth, options.windowHeight, kHeadlessDpi);
  if (int status = launch.checkScene(session.runtime(), err)) return status;

  // The mix is rendered frame by frame through OpenAL's loopback device, never a sound card.
  std::unique_ptr<engine::WavWriter> recording;
  if (!options.recordAudio.empty()) {
    auto& audio = session.runtime().system<engine::AudioSystem>();
    if (audio.open(engine::AudioOutput::Loopback) != engine::AudioOutput::Loopback) {
      err << "kestrava: cannot record audio: OpenAL has no loopback device\n";
      return 1;
    }
    recording = std::make_unique<engine::WavWriter>(options.recordAudio, 2, engine::AudioSystem::kLoopbackRate);
    if (!recording->ok()) {
      err << "kestrava: cannot write " << options.recordAudio << '\n';
      return 1;
    }
    audio.setFrameSink([&recording](const float* samples, size_t frames) { recording->write(samples, frames); });
  }

  if (int status = launch.loadScene(session.runtime(), err)) return status;
  // The script is handed over before the first tick, so events at time 0 are not missed.
  session.setInput(options.input);
  // Frames, not game time, bound the run: a frozen level (time scale 0) still ends.
  const long frames = std::lround(options.seconds / HeadlessSession::kFrameSeconds);
  // With frames of 1/60 s, 2.5 seconds make 150 ticks; 0 seconds make none.
  for (long i = 0; i < frames; ++i) session.tick();
  if (options.uiTree) out << engine::UiTree::text(session.runtime()) << '\n';
  session.runtime().deliverQuit();
  if (recording) {
    // The sink refers to recording, so it is removed before the file is closed. This follows
    // deliverQuit, so the sink is still in place during the quit calls.
    session.runtime().system<engine::AudioSystem>().setFrameSink({});
    if (!recording->close()) {
      err << "kestrava: cannot write " << options.recordAudio << '\n';
      return 1;
    }
  }
  return 0;
}
