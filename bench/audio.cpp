// The audio manager's cost per frame with every source of its pool busy and the music changing
// tracks (fades running), on each output: silent, OpenAL loopback without mixing, and loopback with
// the frame's mix rendered (as --record-audio does).
#include <benchmark/benchmark.h>

#include "audio/AudioManager.h"
#include "game/GameComponents.h"
#include "core/GameManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"

namespace {

enum Mode { kSilent, kLoopback, kLoopbackMixed };

void BM_AudioManagerFrame(benchmark::State& state) {
  const auto mode = static_cast<Mode>(state.range(0));
  engine::Runtime rt(KESTRAVA_SOURCE_DIR "/content");
  registerGameComponents(rt.content().registry());
  auto& audio = rt.system<engine::AudioSystem>();
  if (mode != kSilent) audio.open(engine::AudioOutput::Loopback);
  size_t mixed = 0;
  if (mode == kLoopbackMixed) audio.setFrameSink([&](const float*, size_t frames) { mixed += frames; });
  rt.instantiate(AudioManager::kTemplate);
  AudioManager& manager = *AudioManager::instance;
  const SoundFiles effects[] = {SoundFiles::CANNON, SoundFiles::VICTORY, SoundFiles::DEFEAT, SoundFiles::TAP,
                                SoundFiles::COIN, SoundFiles::FINISHED};
  long frame = 0;
  auto step = [&] {
    // An effect every fifth frame keeps all six sources playing; a new track every two seconds.
    if (frame % 5 == 0) manager.playSound(effects[(frame / 5) % 6], 1, -1);
    if (frame % 120 == 0) manager.playTrack(frame % 240 == 0 ? MusicTracks::MENU : MusicTracks::TRACK1);
    rt.tick(1.0f / 60);
    ++frame;
  };
  for (int i = 0; i < 120; ++i) step();
  for (auto _ : state) step();
  state.counters["sources_playing"] = audio.playingCount();
  state.counters["frames_mixed_per_frame"] = static_cast<double>(mixed) / static_cast<double>(frame);
}
BENCHMARK(BM_AudioManagerFrame)
    ->ArgName("output")
    ->Arg(kSilent)
    ->Arg(kLoopback)
    ->Arg(kLoopbackMixed)
    ->Unit(benchmark::kMicrosecond);

// The same frame with no audio manager at all: the runtime's own share of the numbers above.
void BM_EmptyFrame(benchmark::State& state) {
  engine::Runtime rt(KESTRAVA_SOURCE_DIR "/content");
  for (auto _ : state) rt.tick(1.0f / 60);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
