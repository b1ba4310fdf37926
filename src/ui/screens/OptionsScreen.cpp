#include "ui/screens/OptionsScreen.h"

#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/common/EscapeKey.h"
#include "ui/screens/MenuAudio.h"

namespace {
// Needs GameManager::playerData to exist, as the pointer is not tested.
SettingsData& settings() { return GameManager::playerData->settingsData; }
// A missing toggle counts as off.
bool isOn(const engine::Ref<engine::Toggle>& toggle) { return toggle && toggle->isOn; }
}  // namespace

void OptionsScreen::init(engine::GameObject* _hiddenUI) {
  hiddenUI = _hiddenUI;
  if (hiddenUI) hiddenUI->setActive(false);
  engine::Ref<OptionsScreen> self = this;
  // Each toggle shows its setting before its handler is connected, so showing runs no handler.
  const auto connect = [&](const engine::Ref<engine::Toggle>& toggle, bool shown, void (OptionsScreen::*handler)()) {
    if (!toggle) return;
    toggle->setIsOn(shown);
    toggle->onValueChanged.add([self, handler](bool) {
      if (self) (self.get()->*handler)();
    });
  };
  const SettingsData& s = settings();
  connect(soundToggle, !s.soundMuted, &OptionsScreen::toggleSound);
  connect(musicToggle, !s.musicMuted, &OptionsScreen::toggleMusic);
  connect(notificationsToggle, s.showNotifications, &OptionsScreen::toggleNotifications);
  // The stored flag is the inverse of the toggle, here and in toggleVibrationHit: switching it on
  // stores false, and false is shown as on next time.
  connect(vibrationToggle, !s.vibrate, &OptionsScreen::toggleVibrationHit);
  if (closeBtn)
    closeBtn->onClick.add([self] {
      if (self) self->exit();
    });
}

void OptionsScreen::toggleSound() { settings().soundMuted = !isOn(soundToggle); }

void OptionsScreen::toggleMusic() {
  settings().musicMuted = !isOn(musicToggle);
  if (isOn(musicToggle)) {
    // While music was off the audio manager may have recorded MENU as its track without playing
    // it, and asking again for the current track does nothing: the music, silent until now, is
    // stopped first, so the request starts the track.
    MenuAudio::stopMusic();
    MenuAudio::playMenuMusic();
  } else {
    MenuAudio::stopMusic();
  }
}

void OptionsScreen::toggleNotifications() { settings().showNotifications = isOn(notificationsToggle); }

void OptionsScreen::toggleVibrationHit() { settings().vibrate = !isOn(vibrationToggle); }

void OptionsScreen::exit() {
  // A second close in the same frame (the button and Escape together) must not save twice.
  if (closed_) return;
  closed_ = true;
  GameManager::Save();
  // The Ref is tested because the covered interface may be absent; it is shown before this object
  // is destroyed.
  if (hiddenUI) hiddenUI->setActive(true);
  runtime().destroy(&gameObject());
}

void OptionsScreen::update() {
  if (runtime().system<EscapeKey>().consume()) exit();
}
