/*
 * Makes the enabled component the audio system's current listener.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace engine {

void AudioListener::onEnable() { runtime().system<AudioSystem>().setListener(this); }

void AudioListener::onDisable() {
  AudioSystem& audio = runtime().system<AudioSystem>();
  // A listener enabled later may have taken over and must stay.
  if (audio.listener() == this) audio.setListener(nullptr);
}

}  // namespace engine
