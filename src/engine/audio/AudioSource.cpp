#include "engine/audio/AudioSource.h"

namespace engine {

void AudioSource::awake() {
  if (playOnAwake) play();
}

void AudioSource::play() {
  playing_ = true;
  ++playCount_;
}

void AudioSource::stop() { playing_ = false; }

}  // namespace engine
