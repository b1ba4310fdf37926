/*
 * Gives a profile its starting values, with the name's number and the GUID drawn from the caller's
 * generator.
 */
#include "core/ProfileData.h"

#include "core/GAMERULES.h"
#include "engine/core/Random.h"

void ProfileData::reset(engine::Random& random) {
  xp = 0;
  publicResults = true;
  numCoins = GAMERULES::getUpgradeCost(0);
  playerName = "Player_" + std::to_string(random.range(1, 1000));
  playerGUID = random.uuid();
  playerCharacterID = 1;
  publicResults = true;
}
