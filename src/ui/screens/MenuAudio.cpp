/*
 * Fires `requested` before acting on it; taps go through TapSound, while both music calls first
 * check that an AudioManager instance exists.
 */
#include "ui/screens/MenuAudio.h"

#include "audio/AudioManager.h"
#include "ui/common/TapSound.h"

void MenuAudio::tap() {
  requested.invoke(Request::TAP);
  TapSound::play();
}

void MenuAudio::playMenuMusic() {
  requested.invoke(Request::PLAY_MENU_MUSIC);
  if (AudioManager::instance) AudioManager::instance->playTrack(MusicTracks::MENU);
}

void MenuAudio::stopMusic() {
  requested.invoke(Request::STOP_MUSIC);
  if (AudioManager::instance) AudioManager::instance->stopMusic();
}
