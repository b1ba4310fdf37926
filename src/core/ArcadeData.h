#pragma once

// Arcade best scores; nothing refers to it, so it is never saved.
class ArcadeData {
 public:
  float highscoreTank = 0;
  float highscoreSniper = 0;
  float highscoreRifle = 0;
  float dailyBestTank = 0;
  float dailyBestSniper = 0;
  float dailyBestRifle = 0;

  // Highscores 0, daily bests -1.
  void reset();
  // Daily bests -1 only.
  void resetDaily();
};
