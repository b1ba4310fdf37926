/*
 * Builds the campaign's level table from constant rows and finds entries by id with a linear scan.
 * The table is filled during static initialisation, and lookups hand out the shared entries
 * themselves, so a caller's edits show in the table.
 */
#include "core/LEVELS.h"

#include "core/log.h"

namespace {

LEVELS::Table build() {
  struct Row {
    float target;
    MusicTracks music;
  };
  using enum MusicTracks;
  // Row i becomes level "A" + (i + 1): row 0 is "A1" with target 5 and TRACK1, row 45 is "A46"
  // with target 31 and STEALTH.
  static constexpr Row rows[46] = {
      {5, TRACK1},  {7, STEALTH},  {5, STEALTH_2},  {5, TRACK1},  {9, STEALTH},  {9, TRACK1},
      {8, STEALTH}, {7, STEALTH_2}, {12, TRACK1},   {18, STEALTH}, {18, STEALTH_2}, {15, TRACK1},
      {11, STEALTH}, {20, STEALTH_2}, {20, TRACK1}, {13, STEALTH}, {15, STEALTH_2}, {25, TRACK1},
      {15, STEALTH}, {24, STEALTH_2}, {22, TRACK1}, {19, STEALTH}, {17, STEALTH_2}, {25, TRACK1},
      {25, STEALTH}, {21, STEALTH_2}, {18, TRACK1}, {23, STEALTH}, {25, STEALTH_2}, {27, TRACK1},
      {25, STEALTH}, {13, STEALTH_2}, {24, TRACK1}, {19, STEALTH}, {24, STEALTH_2}, {18, TRACK1},
      {13, STEALTH}, {18, STEALTH_2}, {23, TRACK1}, {29, STEALTH}, {29, STEALTH_2}, {29, TRACK1},
      {28, STEALTH}, {30, STEALTH_2}, {23, TRACK1}, {31, STEALTH},
  };
  LEVELS::Table table;
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = std::make_shared<LevelData>("A" + std::to_string(i + 1), rows[i].target, rows[i].music, true);
  }
  return table;
}

}  // namespace

LEVELS::Table LEVELS::LEVELS_DATA = build();

bool LEVELS::hasLevel(const std::string& levelID) {
  for (const auto& level : LEVELS_DATA) {
    if (level->levelID == levelID) return true;
  }
  return false;
}

std::shared_ptr<LevelData> LEVELS::getLevelData(const std::string& levelID) {
  for (const auto& level : LEVELS_DATA) {
    if (level->levelID == levelID) return level;
  }
  log::a("ERROR GETTING LEVEL DATA");
  return LEVELS_DATA[0];
}

// Entries a caller still holds from the old table live on but are no longer part of it.
void LEVELS::rebuild() { LEVELS_DATA = build(); }
