/*
 * Four option flags compared member by member; construction leaves all false, unlike reset().
 */
#pragma once

// Options; saved.
class SettingsData {
 public:
  bool showNotifications = false;
  bool vibrate = false;
  bool musicMuted = false;
  bool soundMuted = false;

  void reset();

  bool operator==(const SettingsData&) const = default;
};
