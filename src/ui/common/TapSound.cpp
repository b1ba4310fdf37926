/*
 * Counts every request, even when no audio manager exists to play it.
 */
#include "ui/common/TapSound.h"

#include "audio/AudioManager.h"

void TapSound::play() {
  ++requested_;
  if (AudioManager::instance) AudioManager::instance->playSound(SoundFiles::TAP, 1, -1);
}
