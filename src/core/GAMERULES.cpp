#include "core/GAMERULES.h"

#include <cmath>
#include <cstdint>

#include "core/GameManager.h"
#include "core/TimeUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace {

// Rounds to the nearest int, halves to even; values out of range (and NaN) give INT32_MIN, as the
// platform's float-to-int conversion does.
int roundToInt(double value) {
  const double rounded = std::nearbyint(value);
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return INT32_MIN;
  return static_cast<int>(rounded);
}

}  // namespace

int GAMERULES::getUpgradeCost(int upgradeLevel) {
  // The sum of 3 + floor(i / 3) for i = 1 .. n, in closed form so that any level answers at once.
  // Below a cost of 2^24 this equals the float sum step by step.
  const std::int64_t n = upgradeLevel < 2 ? 0 : static_cast<std::int64_t>(upgradeLevel) - 1;
  const std::int64_t q = n / 3;
  const std::int64_t r = n % 3;
  const std::int64_t floors = q == 0 ? 0 : 3 * (q - 1) * q / 2 + q * (r + 1);
  const float cost = static_cast<float>(upgradeCost + 3 * n + floors);
  return roundToInt(cost);
}

int GAMERULES::getUpgradeCostTurret(int upgradeLevel) {
  float cost = static_cast<float>(upgradeCost * 50);
  // Past 2^128 the float is infinite; more doublings change nothing.
  for (int i = 1; i < upgradeLevel && i < 200; ++i) cost *= 2;
  return roundToInt(cost);
}

float GAMERULES::getUpgradeEffect(int upgradeLevel) {
  return 1 + upgradeIncrease * static_cast<float>(upgradeLevel);
}

int GAMERULES::getTierNumber(const std::vector<int>& tierChances) {
  return getTierNumber(tierChances, GameManager::runtime()->random());
}

int GAMERULES::getTierNumber(const std::vector<int>& tierChances, engine::Random& random) {
  const int draw = random.range(0, 10000);
  int tier = 1;
  for (const int chance : tierChances) {
    if (chance > draw) ++tier;
  }
  return tier;
}

int GAMERULES::getCoinRewardLevel(int numStars) {
  switch (numStars) {
    case 1: return 5;
    case 2: return 2;
    case 3: return 3;
    default: return 0;
  }
}

std::string GAMERULES::formatTime(float time) { return TimeUtil::formatTime(time); }

std::string GAMERULES::formatTimeShort(float time) { return TimeUtil::formatTimeShort(time); }
