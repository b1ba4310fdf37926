#pragma once
#include "engine/content/ContentEnumRange.h"

// The four upgrade lines of the upgrades panel; each has a level in CharacterUpgrades.
enum class UpgradeTypes : int {
  UPGRADES_FIRE_RATE = 0,   // CharacterUpgrades::attackRate, "Attack Rate"
  UPGRADES_ATK_DAMAGE = 1,  // CharacterUpgrades::attackDamage, "Attack damage"
  UPGRADES_TURRET = 2,      // CharacterUpgrades::turretLevel, "Turret"
  UPGRADES_COINS = 3,       // CharacterUpgrades::coins, "Coin Rewards"
};

template <>
struct engine::ContentEnumRange<UpgradeTypes> {
  static constexpr int first = 0, last = 3;
};
