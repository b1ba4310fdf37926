#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;
class Runtime;

// How the mix leaves the game.
enum class AudioOutput {
  Silent,    // no device: sources keep their playing state by the clock and nothing is heard
  Device,    // the default sound device
  // Rendered on request only (recording, tests): stereo float at kLoopbackRate. Sounds advance,
  // and end, only as the mix is rendered.
  Loopback,
};

// The sound layer of a runtime over OpenAL Soft: the output, the clips loaded by resource path, and
// the sources' voices. Silent until open() is called, so tests and tools need no sound card.
class AudioSystem : public RuntimeSystem {
 public:
  static constexpr int kLoopbackRate = 48000;
  // Receives the samples of one frame of the mix: interleaved stereo, `frames` pairs.
  using Sink = std::function<void(const float* samples, size_t frames)>;

  explicit AudioSystem(Runtime& runtime);
  ~AudioSystem() override;

  // Opens the output once, before the first sound plays; later calls keep the output in use. With
  // no usable device logs one line and stays silent; never waits for a device. Returns the output.
  AudioOutput open(AudioOutput wanted);
  AudioOutput output() const { return output_; }

  // The clip at a resource path ("Music/Track1" is content/Music/Track1.ogg), loaded once;
  // nullptr, with one log line, when it is missing or unreadable; nullptr and nothing kept or
  // logged while it may still arrive (ContentLibrary::arriving).
  std::shared_ptr<AudioClip> clip(const std::string& resourcePath);

  // Loopback: renders the next `frames` sample frames of the mix (interleaved stereo). Elsewhere
  // returns silence of that length.
  std::vector<float> render(size_t frames);
  // Loopback: after every frame, the mix up to the runtime's unscaled time goes to `sink`, so a
  // recording stays in step with the game's clock. Empty to stop.
  void setFrameSink(Sink sink) { sink_ = std::move(sink); }
  // Sample frames rendered so far.
  size_t renderedFrames() const { return rendered_; }

  AudioListener* listener() const { return listener_.get(); }
  void setListener(AudioListener* listener);

  // ---- for AudioSource ----
  void start(AudioSource& source);
  void stop(AudioSource& source);
  bool playing(const AudioSource& source) const;
  void detach(AudioSource& source);
  // Sources that are playing now.
  int playingCount() const;

  // Pushes volumes, pitches and positions to the device, advances silent voices, feeds the sink.
  void frameEnd() override;

 private:
  struct Device;
  void attach(AudioSource& source);
  unsigned bufferFor(const std::shared_ptr<AudioClip>& clip);
  void sync(AudioSource& source);
  // Refills the streams' buffers; the context is current.
  void updateStreams();
  void advanceSilent(AudioSource& source, double seconds);

  Runtime& runtime_;
  AudioOutput output_ = AudioOutput::Silent;
  bool opened_ = false;
  std::unique_ptr<Device> device_;
  std::map<std::string, std::shared_ptr<AudioClip>> clips_;  // by lower-case resource path; null when missing
  std::vector<AudioSource*> sources_;
  Ref<AudioListener> listener_;
  Sink sink_;
  size_t rendered_ = 0;
  float lastUnscaledTime_ = 0;
};

}  // namespace engine
