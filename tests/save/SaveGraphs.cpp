/*
 * Builds named sample saves and renders any save as text, so that results of different serializers
 * can be compared as strings. build() picks a builder function by name, and names() lists the
 * names the tests loop over. dump() walks the save in a fixed order and formats strings, floats
 * and flags through small helpers that keep null apart from empty and every float bit visible. A
 * new graph needs both an entry in names() and a branch in build().
 */
#include "SaveGraphs.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace savegraphs {
namespace {

// An id of nullopt stands for a null string, which is different from an empty one. coinsCollected
// keeps its default, and campaign() fills it where wanted.
std::shared_ptr<LevelProgress> level(std::optional<std::string> id, float result, bool completed, int stars) {
  auto l = std::make_shared<LevelProgress>();
  l->levelID = std::move(id);
  l->result = result;
  l->completed = completed;
  l->numStars = stars;
  return l;
}

// Fields not assigned here keep PlayerData's defaults, and no level is added, so this is also the
// case of an empty progress list.
PlayerData firstRun() {
  PlayerData p;
  p.adDay = -1;
  p.startDay = 40;
  p.VERSION = 2;
  p.profileData.publicResults = true;
  p.profileData.playerName = "Player_417";
  p.profileData.playerGUID = "0f8fad5b-d9cb-469f-a165-70867728950e";
  p.profileData.playerCharacterID = 1;
  p.profileData.numCoins = 3;
  p.settingsData.showNotifications = true;
  p.settingsData.vibrate = true;
  return p;
}

// Varies the records by index: level 3 gets result 3.85, completed and 3 stars, while level 4 gets
// 5.1, not completed and 0 stars.
PlayerData campaign(int levels) {
  PlayerData p;
  for (int i = 1; i <= levels; ++i) {
    auto l = level("A" + std::to_string(i), static_cast<float>(i) * 1.25f + 0.1f, i % 2 == 1, i % 4);
    // Gives one level a list of five and another a list of a single value; the other levels keep
    // the default list.
    if (i == 5) l->coinsCollected = {1, 2, 3, 4, 5};
    if (i == 7) l->coinsCollected = {9};
    p.levels_progress.push_back(l);
  }
  p.characterUpgrades = {3, 1, 4, 1};
  p.characterItems.units = 2;
  p.adCount = 5;
  p.adDay = 365;
  p.adYear = 2024;
  p.startDay = 12;
  p.lastLevelPlayed = "Scenes/Levels/L_" + std::to_string(levels);
  p.notificationShowed = true;
  p.profileData.publicResults = false;
  // The literal is split because a hex escape swallows every hex digit after it: without the
  // breaks, the letters c and d would join the escape before them. The name mixes UTF-8 sequences
  // of two, three and four bytes.
  p.profileData.playerName = "\xC3\x9Cn\xC3\xAF" "c\xC3\xB8" "d\xC3\xA9 \xE5\x9D\xA6\xE5\x85\x8B \xF0\x9F\x9A\x80";
  p.profileData.playerGUID = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
  p.profileData.playerCharacterID = 2;
  p.profileData.numCoins = 1234;
  p.profileData.xp = 77;
  p.settingsData.musicMuted = true;
  p.settingsData.vibrate = true;
  p.TutorialsData = {true, true, 6, 3};
  p.VERSION = 2;
  return p;
}

PlayerData extremes() {
  PlayerData p;
  // Results are given as bit patterns to fix them exactly: negative zero here, then the smallest
  // subnormal, the largest finite float and positive infinity. The first id is null and the last
  // is empty, so a serializer that confuses the two is noticed.
  p.levels_progress.push_back(level(std::nullopt, std::bit_cast<float>(0x80000000u), true, INT_MAX));
  p.levels_progress.push_back(level("A2", std::bit_cast<float>(0x00000001u), false, INT_MIN));
  p.levels_progress.push_back(level("A3", std::bit_cast<float>(0x7f7fffffu), false, -1));
  p.levels_progress.push_back(level("A4", std::bit_cast<float>(0x7f800000u), false, 0));
  p.levels_progress.push_back(level("", -1, false, 0));
  p.adCount = INT_MIN;
  p.adDay = -1;
  p.adYear = INT_MAX;
  p.startDay = 366;
  p.VERSION = 1;
  p.profileData.playerCharacterID = -7;
  return p;
}

// Repeats equal text across fields: the id "A1" in three separate level records and in
// lastLevelPlayed, and the player name again as the GUID. Here each field still owns its own copy.
PlayerData sharedStrings() {
  PlayerData p = firstRun();
  for (int i = 0; i < 3; ++i) p.levels_progress.push_back(level("A1", 2, true, 3));
  p.profileData.playerGUID = p.profileData.playerName;
  p.lastLevelPlayed = "A1";
  return p;
}

// The prefix keeps a null string apart from one that spells null: the first gives null, the second
// utf8:6e756c6c. An empty string gives just utf8: with nothing after it.
std::string text(const std::optional<std::string>& s) {
  if (!s) return "null";
  std::string out = "utf8:";
  char hex[3];
  // Reading as unsigned char matters: a negative char would be sign-extended and print more than
  // two digits, which would not fit the buffer.
  for (const unsigned char c : *s) {
    std::snprintf(hex, sizeof hex, "%02x", c);
    out += hex;
  }
  return out;
}

// Prints the raw bits, so 1.0 becomes f:3f800000, and negative zero differs from zero although the
// two compare equal.
std::string bits(float f) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "f:%08x", std::bit_cast<std::uint32_t>(f));
  return hex;
}

std::string boolean(bool b) { return b ? "true" : "false"; }

}  // namespace

const std::vector<std::string>& names() {
  static const std::vector<std::string> all{"firstRun", "campaign46", "extremes", "campaign513", "sharedStrings"};
  return all;
}

// An unknown name throws std::invalid_argument rather than yielding an empty save. Both campaigns
// share one builder and differ in length and in the last level's name.
PlayerData build(const std::string& name) {
  if (name == "firstRun") return firstRun();
  if (name == "campaign46") return campaign(46);
  if (name == "extremes") return extremes();
  if (name == "campaign513") return campaign(513);
  if (name == "sharedStrings") return sharedStrings();
  throw std::invalid_argument(name);
}

// The tests compare this text whole, so line order, labels and separators are part of the format,
// including the newline after the last line.
std::string dump(const PlayerData& p) {
  std::string o;
  const auto line = [&o](const std::string& s) { o += s + "\n"; };
  line("levels_progress.count=" + std::to_string(p.levels_progress.size()));
  for (std::size_t i = 0; i < p.levels_progress.size(); ++i) {
    // Entries are dereferenced directly, so the list must not hold null pointers.
    const LevelProgress& l = *p.levels_progress[i];
    const std::string k = "levels_progress[" + std::to_string(i) + "].";
    line(k + "levelID=" + text(l.levelID));
    line(k + "result=" + bits(l.result));
    line(k + "completed=" + boolean(l.completed));
    line(k + "numStars=" + std::to_string(l.numStars));
    std::string coins;
    // The comma goes before every value but the first: 1, 2, 3 prints as 1,2,3 and an empty list
    // leaves nothing after the equals sign.
    for (std::size_t c = 0; c < l.coinsCollected.size(); ++c) coins += (c ? "," : "") + std::to_string(l.coinsCollected[c]);
    line(k + "coinsCollected=" + coins);
  }
  const CharacterUpgrades& u = p.characterUpgrades;
  line("characterUpgrades=" + std::to_string(u.attackRate) + "," + std::to_string(u.turretLevel) + "," +
       std::to_string(u.attackDamage) + "," + std::to_string(u.coins));
  line("characterItems.units=" + std::to_string(p.characterItems.units));
  line("adCount=" + std::to_string(p.adCount));
  line("adDay=" + std::to_string(p.adDay));
  line("adYear=" + std::to_string(p.adYear));
  line("startDay=" + std::to_string(p.startDay));
  line("lastLevelPlayed=" + text(p.lastLevelPlayed));
  line("notificationShowed=" + boolean(p.notificationShowed));
  const ProfileData& f = p.profileData;
  line("profileData=" + boolean(f.publicResults) + "," + text(f.playerName) + "," + text(f.playerGUID) + "," +
       std::to_string(f.playerCharacterID) + "," + std::to_string(f.numCoins) + "," + std::to_string(f.xp));
  const SettingsData& s = p.settingsData;
  line("settingsData=" + boolean(s.showNotifications) + "," + boolean(s.vibrate) + "," + boolean(s.musicMuted) + "," +
       boolean(s.soundMuted));
  const TutorialsData& t = p.TutorialsData;
  line("TutorialsData=" + boolean(t.basicTutorialCompleted) + "," + boolean(t.upgradeTutorialCompleted) + "," +
       std::to_string(t.loadingHintID) + "," + std::to_string(t.loadingScreenID));
  line("VERSION=" + std::to_string(p.VERSION));
  return o;
}

}  // namespace savegraphs
