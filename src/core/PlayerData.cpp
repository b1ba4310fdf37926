/*
 * Searches level records by a linear scan and returns the shared record itself; a record whose
 * levelID is absent matches no ID.
 */
#include "core/PlayerData.h"

#include "core/save/SaveFields.h"

std::shared_ptr<LevelProgress> PlayerData::getLevelProgress(const std::string& ID) const {
  for (const auto& progress : levels_progress) {
    if (progress->levelID == ID) return progress;
  }
  return nullptr;
}

bool PlayerData::hasLevelProgress(const std::string& ID) const {
  return getLevelProgress(ID) != nullptr;
}

bool PlayerData::sameValues(const PlayerData& other) const { return sameSaveValues(*this, other); }
