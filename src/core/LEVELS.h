#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/LevelData.h"

// The campaign's level table: 46 entries, built once per process. Entries are shared, not copied:
// the level select and the game manager fill in their next-level fields in place.
class LEVELS {
 public:
  using Table = std::array<std::shared_ptr<LevelData>, 46>;
  static Table LEVELS_DATA;

  // Whether an entry has exactly this id.
  static bool hasLevel(const std::string& levelID);
  // The first entry with this id; when none has it, logs "ERROR GETTING LEVEL DATA" and gives "A1".
  static std::shared_ptr<LevelData> getLevelData(const std::string& levelID);
  static Table& getLevelsData() { return LEVELS_DATA; }

  // Builds the table afresh, as a new process would (clears the filled-in next-level fields).
  static void rebuild();
};
