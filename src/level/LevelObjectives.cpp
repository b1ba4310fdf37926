/*
 * Takes a level's data and progress but reads neither, changing no marker.
 */
#include "level/LevelObjectives.h"

void LevelObjectives::init(const LevelData& levelData, const LevelProgress& levelProgress) {
  (void)levelData;
  (void)levelProgress;
}
