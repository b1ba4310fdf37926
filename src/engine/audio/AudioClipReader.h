#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

struct stb_vorbis;

namespace engine {

class AudioClip;

// Reads a clip's samples in order, a block at a time: from its file through a Vorbis decoder of its
// own (so a long clip never sits decoded in memory), or from the samples of a clip made in memory.
// Each reader keeps its own position; the clip must outlive it (the reader holds it).
class AudioClipReader {
 public:
  explicit AudioClipReader(std::shared_ptr<const AudioClip> clip);
  ~AudioClipReader();
  AudioClipReader(const AudioClipReader&) = delete;
  AudioClipReader& operator=(const AudioClipReader&) = delete;

  // Up to `frames` sample frames (interleaved when stereo) into `out`; returns how many, 0 at the end
  // of the clip or when its file cannot be decoded.
  size_t read(int16_t* out, size_t frames);
  // Back to the first sample.
  void rewind();

 private:
  std::shared_ptr<const AudioClip> clip_;
  stb_vorbis* vorbis_ = nullptr;  // null for clips made in memory, or when the file failed to open
  size_t position_ = 0;           // frames read from a clip made in memory
};

}  // namespace engine
