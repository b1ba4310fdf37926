#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CharacterItems.h"
#include "core/CharacterUpgrades.h"
#include "core/LevelProgress.h"
#include "core/ProfileData.h"
#include "core/SettingsData.h"
#include "core/TutorialsData.h"

// The root of the save graph. Sub-records are held by value; level records are shared so that
// GameManager::currentLevelProgress can name one while the list grows. The saved fields of this and
// every record are listed once in core/save/SaveFields.h: a new field takes its member and a line there.
class PlayerData {
 public:
  std::vector<std::shared_ptr<LevelProgress>> levels_progress;  // never holds nullptr
  CharacterUpgrades characterUpgrades;
  CharacterItems characterItems;
  int adCount = 0;
  int adDay = 0;       // day of the year of the last daily advert; -1 = never
  int adYear = 0;
  int startDay = 0;    // day of the year the save was created
  std::optional<std::string> lastLevelPlayed;
  bool notificationShowed = false;
  ProfileData profileData;
  SettingsData settingsData;
  ::TutorialsData TutorialsData;
  int VERSION = 0;

  // The first record with this id, or nullptr.
  std::shared_ptr<LevelProgress> getLevelProgress(const std::string& ID) const;
  bool hasLevelProgress(const std::string& ID) const;
  std::vector<std::shared_ptr<LevelProgress>>& getLevelsProgress() { return levels_progress; }

  // Same values, record for record (not the same objects).
  bool sameValues(const PlayerData& other) const;
};
