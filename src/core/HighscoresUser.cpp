/*
 * Matches a leaderboard row against the loaded save; without one, no row matches.
 */
#include "core/HighscoresUser.h"

#include "core/GameManager.h"

bool HighscoresUser::isPlayer() const {
  return GameManager::playerData && playerGUID == GameManager::playerData->profileData.playerGUID;
}
