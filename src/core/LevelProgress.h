#pragma once

#include <optional>
#include <string>
#include <vector>

// Progress on one level; saved, one record per level that has ever been set up.
class LevelProgress {
 public:
  std::optional<std::string> levelID = std::string();  // "A" + level number; absent only in foreign saves
  float result = -1;                                   // best time in seconds, -1 before the first win
  bool completed = false;
  int numStars = 0;                                    // 0 to 3
  std::vector<int> coinsCollected;                     // stays empty

  bool operator==(const LevelProgress&) const = default;
};
