#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace engine {

void AudioSource::awake() {
  AudioSystem& audio = runtime().system<AudioSystem>();
  if (!clip && !clipPath.empty()) clip = audio.clip(clipPath);
  if (playOnAwake) play();
}

void AudioSource::play() {
  ++playCount_;
  AudioSystem& audio = runtime().system<AudioSystem>();
  // A clip that was still on its way when the source woke is looked up again when it is wanted.
  if (!clip && !clipPath.empty()) clip = audio.clip(clipPath);
  audio.start(*this);
}

void AudioSource::stop() {
  if (attached_ && system_) system_->stop(*this);
}

bool AudioSource::isPlaying() const { return attached_ && system_ && system_->playing(*this); }

// Objects freed with their runtime get no destroy call: the destructor lets go of the voice too.
AudioSource::~AudioSource() {
  if (attached_ && system_) system_->detach(*this);
}

void AudioSource::onDestroy() {
  if (attached_ && system_) system_->detach(*this);
}

}  // namespace engine
