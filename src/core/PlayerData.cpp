/*
 * Finds level records by a linear scan and compares two save graphs by value.
 */
#include "core/PlayerData.h"

std::shared_ptr<LevelProgress> PlayerData::getLevelProgress(const std::string& ID) const {
  for (const auto& progress : levels_progress) {
    // A record whose id is absent matches no ID, not even an empty one.
    if (progress->levelID == ID) return progress;
  }
  return nullptr;
}

bool PlayerData::hasLevelProgress(const std::string& ID) const {
  return getLevelProgress(ID) != nullptr;
}

bool PlayerData::sameValues(const PlayerData& other) const {
  // Checked first, as the loop indexes both lists with the same i.
  if (levels_progress.size() != other.levels_progress.size()) return false;
  for (std::size_t i = 0; i < levels_progress.size(); ++i) {
    // Order counts, and results compare as floats, so a NaN result makes a save unequal even to
    // itself.
    if (!(*levels_progress[i] == *other.levels_progress[i])) return false;
  }
  return characterUpgrades == other.characterUpgrades && characterItems == other.characterItems &&
         adCount == other.adCount && adDay == other.adDay && adYear == other.adYear &&
         startDay == other.startDay && lastLevelPlayed == other.lastLevelPlayed &&
         notificationShowed == other.notificationShowed && profileData == other.profileData &&
         settingsData == other.settingsData && TutorialsData == other.TutorialsData && VERSION == other.VERSION;
}
