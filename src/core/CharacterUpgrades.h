#pragma once

// Upgrade levels bought in the upgrades panel; saved.
class CharacterUpgrades {
 public:
  int attackRate = 0;
  int turretLevel = 0;
  int attackDamage = 0;
  int coins = 0;

  bool operator==(const CharacterUpgrades&) const = default;
};
