/*
 * Hands out a clip's frames in sequence from one of two sources, chosen by fromFile(). For a file
 * the position lives in the Vorbis decoder; for a clip in memory it is position_. rewind() resets
 * whichever applies.
 */
#include "engine/audio/AudioClipReader.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

AudioClipReader::AudioClipReader(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {
  if (clip_->fromFile()) {
    int status = 0;
    vorbis_ = stb_vorbis_open_filename(clip_->name().c_str(), &status, nullptr);
  }
}

AudioClipReader::~AudioClipReader() {
  if (vorbis_) stb_vorbis_close(vorbis_);
}

size_t AudioClipReader::read(int16_t* out, size_t frames) {
  const int channels = clip_->channels();
  if (!clip_->fromFile()) {
    const std::vector<int16_t>& samples = clip_->samples();
    const size_t available = samples.size() / static_cast<size_t>(channels);
    // With 100 frames held and position_ at 90, a request for 30 gives 10. The inner min keeps the
    // unsigned subtraction from wrapping.
    const size_t n = std::min(frames, available - std::min(position_, available));
    std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(position_ * channels), n * channels, out);
    position_ += n;
    return n;
  }
  if (!vorbis_) return 0;
  size_t done = 0;
  // The decoder hands out at most one Vorbis packet's worth per call.
  while (done < frames) {
    // The length argument counts shorts across all channels, while the result counts frames per
    // channel.
    const int n = stb_vorbis_get_samples_short_interleaved(
        vorbis_, channels, out + done * channels, static_cast<int>((frames - done) * channels));
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

void AudioClipReader::rewind() {
  position_ = 0;
  if (vorbis_) stb_vorbis_seek_start(vorbis_);
}

}  // namespace engine
