/*
 * Restores the option defaults: notifications and vibration on, both mutes off.
 */
#include "core/SettingsData.h"

void SettingsData::reset() {
  showNotifications = true;
  vibrate = true;
  musicMuted = false;
  soundMuted = false;
}
