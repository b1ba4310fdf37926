#pragma once

#include <string>

#include "core/MusicTracks.h"

// One entry of the level table; not saved.
class LevelData {
 public:
  std::string levelID;
  std::string sceneID;            // stays empty
  float timerTarget = 99999;      // target time in seconds; the star thresholds derive from it
  int nextLevelIndex = -1;        // number of the level the next-level button loads; -1 = not known yet
  int nextLevelArea = -1;         // -1 = not known yet
  MusicTracks musicID = MusicTracks::TRACK1;
  bool hasNextLevel = false;

  LevelData() = default;
  LevelData(std::string levelID, float timerTarget, MusicTracks musicID, bool hasNextLevel);
};
