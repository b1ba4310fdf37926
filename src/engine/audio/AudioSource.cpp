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
  runtime().system<AudioSystem>().start(*this);
}

void AudioSource::stop() {
  if (attached_) runtime().system<AudioSystem>().stop(*this);
}

bool AudioSource::isPlaying() const { return attached_ && runtime().system<AudioSystem>().playing(*this); }

void AudioSource::onDestroy() {
  if (attached_) runtime().system<AudioSystem>().detach(*this);
}

}  // namespace engine
