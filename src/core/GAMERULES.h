#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {
class Random;
}

// The fixed numbers of the game: save version and file name, upgrade cost and effect formulas,
// coin rewards per objective, leaderboard colours, time labels.
class GAMERULES {
 public:
  static constexpr int VERSION = 2;
  static inline const std::string SAVE_LOCATION = "player.dat";
  static constexpr std::array<float, 2> levelRewardTargets{1.225f, 1.0f};
  static constexpr float NUM_HIGHSCORES = 20;
  static constexpr engine::Color COLOR_HIGHSCORES_DEFAULT{1, 1, 1, 1};
  static constexpr engine::Color COLOR_HIGHSCORES_PLAYER{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
  static constexpr int upgradeCost = 3;
  static constexpr int upgradeMax = 30;
  static constexpr float upgradeIncrease = 0.05f;

  // Coins for the next level of the attack rate, attack damage and coin reward lines, given the
  // level owned: 3, then +3 + floor(i / 3) per level i = 1 .. level - 1 (0 and 1 give 3, 4 gives 13).
  static int getUpgradeCost(int upgradeLevel);
  // Coins for the next turret level: 150, doubled for every level past the first.
  static int getUpgradeCostTurret(int upgradeLevel);
  // The multiplier shown for an upgrade level: 1 + 0.05 x level.
  static float getUpgradeEffect(int upgradeLevel);
  // 1 + the number of chances greater than a draw from 0..9999 (through the game's runtime).
  static int getTierNumber(const std::vector<int>& tierChances);
  static int getTierNumber(const std::vector<int>& tierChances, engine::Random& random);
  // Coins of objective numStars - 1: 1 -> 5, 2 -> 2, 3 -> 3, else 0.
  static int getCoinRewardLevel(int numStars);
  // "mm:ss.hh" and "mm:ss" of a time in seconds, truncated to hundredths.
  static std::string formatTime(float time);
  static std::string formatTimeShort(float time);

 private:
  static constexpr float upgradeIncreaseCost = 1;
};
