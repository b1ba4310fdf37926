/*
 * Puts the arcade scores back to their starting values in memory.
 */
#include "core/ArcadeData.h"

void ArcadeData::reset() {
  highscoreTank = 0;
  highscoreSniper = 0;
  highscoreRifle = 0;
  resetDaily();
}

void ArcadeData::resetDaily() {
  dailyBestTank = -1;
  dailyBestSniper = -1;
  dailyBestRifle = -1;
}
