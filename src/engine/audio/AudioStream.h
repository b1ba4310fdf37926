#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClipReader.h"

namespace engine {

class AudioClip;

// A long clip playing on one OpenAL source from a stream: a few buffers of a fraction of a second
// each are queued on the source and refilled as the device finishes them, so a few seconds of samples
// exist at a time instead of the whole clip. A loop reads on from the clip's first sample into the
// same buffer, so it has no gap. The caller makes the source's context current for every call.
class AudioStream {
 public:
  static constexpr int kBuffers = 4;
  // Of the clip at pitch 1: the device plays on for kBuffers times this while nobody refills (a long
  // frame, a scene load).
  static constexpr double kBufferSeconds = 0.75;

  // Queues the start of `clip` on `source` (an OpenAL source, stopped and without buffers) and plays it.
  AudioStream(unsigned source, std::shared_ptr<const AudioClip> clip, bool loop);
  // Stops the source, takes the buffers off it and frees them.
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // Refills and queues the buffers the device has played; a source that ran dry before the clip's end
  // plays again. `loop` is the source's setting now.
  void update(bool loop);
  // Whether there is still something to hear: samples queued, or more of the clip to read.
  bool playing() const;

 private:
  // Reads the next block into `buffer`; false when the clip had nothing more.
  bool fill(unsigned buffer, bool loop);

  unsigned source_;
  std::shared_ptr<const AudioClip> clip_;
  AudioClipReader reader_;
  std::vector<int16_t> block_;     // one buffer's samples on their way to the device
  std::vector<unsigned> buffers_;  // all of this stream's buffers
  bool ended_ = false;             // the clip's end was read and it does not loop
};

}  // namespace engine
