#include "ui/common/TapSound.h"

void TapSound::play() {
  ++requested_;
  // The audio manager is not part of this build yet; once it is, this plays
  // AudioManager::instance->playSound(SoundFiles::TAP, 1, -1) when the instance exists.
}
