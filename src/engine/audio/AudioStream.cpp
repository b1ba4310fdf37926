/*
 * Plays a clip through a small ring of OpenAL buffers on a source the caller provides. The
 * constructor fills and queues them and starts playback; update() must then run regularly to
 * refill the buffers already played. Once fill() reaches the end without looping, ended_ stays set
 * and the queue drains.
 */
#include "engine/audio/AudioStream.h"

#include <AL/al.h>

#include "engine/audio/AudioClip.h"

namespace engine {

AudioStream::AudioStream(unsigned source, std::shared_ptr<const AudioClip> clip, bool loop)
    : source_(source), clip_(clip), reader_(clip) {
  const auto frames = static_cast<size_t>(kBufferSeconds * clip_->sampleRate());
  block_.resize(frames * static_cast<size_t>(clip_->channels()));
  buffers_.resize(kBuffers);
  // Clears any older error, so the check below reports on alGenBuffers alone.
  alGetError();
  alGenBuffers(kBuffers, buffers_.data());
  if (alGetError() != AL_NO_ERROR) {
    buffers_.clear();
    ended_ = true;
    return;
  }
  for (unsigned buffer : buffers_) {
    if (!fill(buffer, loop)) break;
    alSourceQueueBuffers(source_, 1, &buffer);
  }
  alSourcePlay(source_);
}

AudioStream::~AudioStream() {
  alSourceStop(source_);
  // Detaches the queue first, because OpenAL refuses to delete buffers still attached to a source.
  alSourcei(source_, AL_BUFFER, 0);
  if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

bool AudioStream::fill(unsigned buffer, bool loop) {
  if (ended_) return false;
  const auto channels = static_cast<size_t>(clip_->channels());
  const size_t wanted = block_.size() / channels;
  size_t frames = 0;
  bool rewound = false;  // a clip that gives nothing even from its start ends the stream
  // A looping clip shorter than the block repeats within it: with 1000 frames wanted and 400 in
  // the clip, the block takes 400, 400 and 200.
  while (frames < wanted) {
    const size_t n = reader_.read(block_.data() + frames * channels, wanted - frames);
    frames += n;
    if (n > 0) rewound = false;
    if (n > 0 || frames == wanted) continue;
    if (!loop || rewound) {
      ended_ = true;
      break;
    }
    reader_.rewind();
    rewound = true;
  }
  // A partly filled last block is still uploaded, at its real length.
  if (frames == 0) return false;
  alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, block_.data(),
               static_cast<ALsizei>(frames * channels * sizeof(int16_t)), clip_->sampleRate());
  return true;
}

void AudioStream::update(bool loop) {
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  for (ALint i = 0; i < processed; ++i) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    // A buffer that gets no data stays off the queue, but buffers_ still lists it for deletion.
    if (fill(buffer, loop)) alSourceQueueBuffers(source_, 1, &buffer);
  }
  ALint state = AL_STOPPED, queued = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  // Ran dry (nobody refilled in time): play on from what is queued now.
  if (state != AL_PLAYING && queued > 0) alSourcePlay(source_);
}

bool AudioStream::playing() const {
  ALint state = AL_STOPPED, queued = 0, processed = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  // A stream that ran dry before its end still counts as playing, since update() will restart it.
  return state == AL_PLAYING || queued > processed || !ended_;
}

}  // namespace engine
