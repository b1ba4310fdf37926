#include "core/save/SaveJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>

#include "core/save/SaveFormatError.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// The float's shortest decimal form, carried as the double nearest to it, which JSON then prints
// in its own shortest form: the same digits.
ordered_json number(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

ordered_json text(const std::optional<std::string>& value) {
  if (!value) return nullptr;
  return *value;
}

// Reads one JSON object field by field, checking each, and refuses keys it was not asked for.
class Fields {
 public:
  Fields(const json& object, std::string path) : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) fail(path_, "expected an object");
  }

  // Refuses the keys that no read asked for; call once all fields are read.
  void done() const {
    for (const auto& [key, value] : object_.items()) {
      if (!read_.count(key)) fail(path_ + "." + key, "unknown field");
    }
  }

  int integer(const std::string& key) { return toInt(at(key), path_ + "." + key); }

  static int toInt(const json& v, const std::string& path) {
    if (!v.is_number_integer()) fail(path, "expected an integer");
    const bool fits = v.is_number_unsigned()
                          ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                v.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) fail(path, "integer out of the 32-bit range");
    return static_cast<int>(v.get<std::int64_t>());
  }

  float real(const std::string& key) {
    const json& v = at(key);
    if (v.is_string()) {
      const std::string& s = v.get_ref<const std::string&>();
      if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
      if (s == "Infinity") return std::numeric_limits<float>::infinity();
      if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    if (!v.is_number()) fail(path_ + "." + key, "expected a number");
    const double d = v.get<double>();
    if (std::abs(d) > std::numeric_limits<float>::max()) fail(path_ + "." + key, "number out of the float range");
    return static_cast<float>(d);
  }

  bool boolean(const std::string& key) {
    const json& v = at(key);
    if (!v.is_boolean()) fail(path_ + "." + key, "expected true or false");
    return v.get<bool>();
  }

  std::optional<std::string> text(const std::string& key) {
    const json& v = at(key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) fail(path_ + "." + key, "expected a string or null");
    return v.get<std::string>();
  }

  const json& array(const std::string& key) {
    const json& v = at(key);
    if (!v.is_array()) fail(path_ + "." + key, "expected an array");
    return v;
  }

  Fields record(const std::string& key) { return Fields(at(key), path_ + "." + key); }

  [[noreturn]] static void fail(const std::string& path, const std::string& what) {
    throw SaveFormatError(path + ": " + what);
  }

 private:
  const json& at(const std::string& key) {
    const auto found = object_.find(key);
    if (found == object_.end()) fail(path_ + "." + key, "missing");
    read_.insert(key);
    return *found;
  }

  const json& object_;
  std::string path_;
  std::set<std::string> read_;
};

}  // namespace

ordered_json SaveJson::toJson(const PlayerData& data) {
  ordered_json levels = ordered_json::array();
  for (const auto& level : data.levels_progress) {
    levels.push_back({{"levelID", text(level->levelID)},
                      {"result", number(level->result)},
                      {"completed", level->completed},
                      {"numStars", level->numStars},
                      {"coinsCollected", level->coinsCollected}});
  }
  const CharacterUpgrades& u = data.characterUpgrades;
  const ProfileData& p = data.profileData;
  const SettingsData& s = data.settingsData;
  const TutorialsData& t = data.TutorialsData;
  return {{"levels_progress", levels},
          {"characterUpgrades",
           {{"attackRate", u.attackRate}, {"turretLevel", u.turretLevel}, {"attackDamage", u.attackDamage}, {"coins", u.coins}}},
          {"characterItems", {{"units", data.characterItems.units}}},
          {"adCount", data.adCount},
          {"adDay", data.adDay},
          {"adYear", data.adYear},
          {"startDay", data.startDay},
          {"lastLevelPlayed", text(data.lastLevelPlayed)},
          {"notificationShowed", data.notificationShowed},
          {"profileData",
           {{"publicResults", p.publicResults},
            {"playerName", text(p.playerName)},
            {"playerGUID", text(p.playerGUID)},
            {"playerCharacterID", p.playerCharacterID},
            {"numCoins", p.numCoins},
            {"xp", p.xp}}},
          {"settingsData",
           {{"showNotifications", s.showNotifications}, {"vibrate", s.vibrate}, {"musicMuted", s.musicMuted}, {"soundMuted", s.soundMuted}}},
          {"TutorialsData",
           {{"basicTutorialCompleted", t.basicTutorialCompleted},
            {"upgradeTutorialCompleted", t.upgradeTutorialCompleted},
            {"loadingHintID", t.loadingHintID},
            {"loadingScreenID", t.loadingScreenID}}},
          {"VERSION", data.VERSION}};
}

PlayerData SaveJson::fromJson(const json& document) {
  PlayerData data;
  Fields root(document, "$");
  const json& levels = root.array("levels_progress");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string path = "$.levels_progress[" + std::to_string(i) + "]";
    Fields f(levels[i], path);
    auto level = std::make_shared<LevelProgress>();
    level->levelID = f.text("levelID");
    level->result = f.real("result");
    level->completed = f.boolean("completed");
    level->numStars = f.integer("numStars");
    const json& coins = f.array("coinsCollected");
    for (std::size_t c = 0; c < coins.size(); ++c) {
      level->coinsCollected.push_back(Fields::toInt(coins[c], path + ".coinsCollected[" + std::to_string(c) + "]"));
    }
    f.done();
    data.levels_progress.push_back(level);
  }
  {
    Fields f = root.record("characterUpgrades");
    data.characterUpgrades.attackRate = f.integer("attackRate");
    data.characterUpgrades.turretLevel = f.integer("turretLevel");
    data.characterUpgrades.attackDamage = f.integer("attackDamage");
    data.characterUpgrades.coins = f.integer("coins");
    f.done();
  }
  {
    Fields f = root.record("characterItems");
    data.characterItems.units = f.integer("units");
    f.done();
  }
  data.adCount = root.integer("adCount");
  data.adDay = root.integer("adDay");
  data.adYear = root.integer("adYear");
  data.startDay = root.integer("startDay");
  data.lastLevelPlayed = root.text("lastLevelPlayed");
  data.notificationShowed = root.boolean("notificationShowed");
  {
    Fields f = root.record("profileData");
    data.profileData.publicResults = f.boolean("publicResults");
    data.profileData.playerName = f.text("playerName");
    data.profileData.playerGUID = f.text("playerGUID");
    data.profileData.playerCharacterID = f.integer("playerCharacterID");
    data.profileData.numCoins = f.integer("numCoins");
    data.profileData.xp = f.integer("xp");
    f.done();
  }
  {
    Fields f = root.record("settingsData");
    data.settingsData.showNotifications = f.boolean("showNotifications");
    data.settingsData.vibrate = f.boolean("vibrate");
    data.settingsData.musicMuted = f.boolean("musicMuted");
    data.settingsData.soundMuted = f.boolean("soundMuted");
    f.done();
  }
  {
    Fields f = root.record("TutorialsData");
    data.TutorialsData.basicTutorialCompleted = f.boolean("basicTutorialCompleted");
    data.TutorialsData.upgradeTutorialCompleted = f.boolean("upgradeTutorialCompleted");
    data.TutorialsData.loadingHintID = f.integer("loadingHintID");
    data.TutorialsData.loadingScreenID = f.integer("loadingScreenID");
    f.done();
  }
  data.VERSION = root.integer("VERSION");
  root.done();
  return data;
}
