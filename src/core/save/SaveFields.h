#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/PlayerData.h"

// The one description of the save records: for each record its class name and its fields (name
// and member) in the order the stream and the JSON give them. The schema, the codec both ways, the
// direct stream both ways, the JSON both ways and the record comparison are all driven by it; a
// field's type in the stream follows from its member's C++ type (SaveSchema::memberType):
//
//   int -> Int32, float -> Single, bool -> Boolean, std::optional<std::string> -> String (or null),
//   a record -> the record's class, std::vector<int> -> a generic list of Int32,
//   std::vector<std::shared_ptr<R>> -> a generic list of the record R (never a null item).
//
// A new field takes its member in the record's class and one line here. The direct stream knows the
// game's layout of these kinds (SaveStream.cpp asserts it at compile time).

// A field of a record: its name and where it lies.
template <class Record, class Member>
struct SaveField {
  using Type = Member;
  std::string_view name;
  Member Record::*member;
};

// The member type of a field, from the field's (deduced) type.
template <class Field>
using SaveFieldType = typename std::decay_t<Field>::Type;

template <class Record, class Member>
constexpr SaveField<Record, Member> saveField(std::string_view name, Member Record::*member) {
  return {name, member};
}

// Specialised for each save record: `className` and `fields`.
template <class Record>
struct SaveFields;

template <>
struct SaveFields<PlayerData> {
  static constexpr std::string_view className = "PlayerData";
  static constexpr auto fields = std::tuple{
      saveField("levels_progress", &PlayerData::levels_progress),
      saveField("characterUpgrades", &PlayerData::characterUpgrades),
      saveField("characterItems", &PlayerData::characterItems),
      saveField("adCount", &PlayerData::adCount),
      saveField("adDay", &PlayerData::adDay),
      saveField("adYear", &PlayerData::adYear),
      saveField("startDay", &PlayerData::startDay),
      saveField("lastLevelPlayed", &PlayerData::lastLevelPlayed),
      saveField("notificationShowed", &PlayerData::notificationShowed),
      saveField("profileData", &PlayerData::profileData),
      saveField("settingsData", &PlayerData::settingsData),
      saveField("TutorialsData", &PlayerData::TutorialsData),
      saveField("VERSION", &PlayerData::VERSION),
  };
};

template <>
struct SaveFields<LevelProgress> {
  static constexpr std::string_view className = "LevelProgress";
  static constexpr auto fields = std::tuple{
      saveField("levelID", &LevelProgress::levelID),
      saveField("result", &LevelProgress::result),
      saveField("completed", &LevelProgress::completed),
      saveField("numStars", &LevelProgress::numStars),
      saveField("coinsCollected", &LevelProgress::coinsCollected),
  };
};

template <>
struct SaveFields<CharacterUpgrades> {
  static constexpr std::string_view className = "CharacterUpgrades";
  static constexpr auto fields = std::tuple{
      saveField("attackRate", &CharacterUpgrades::attackRate),
      saveField("turretLevel", &CharacterUpgrades::turretLevel),
      saveField("attackDamage", &CharacterUpgrades::attackDamage),
      saveField("coins", &CharacterUpgrades::coins),
  };
};

template <>
struct SaveFields<CharacterItems> {
  static constexpr std::string_view className = "CharacterItems";
  static constexpr auto fields = std::tuple{saveField("units", &CharacterItems::units)};
};

template <>
struct SaveFields<ProfileData> {
  static constexpr std::string_view className = "ProfileData";
  static constexpr auto fields = std::tuple{
      saveField("publicResults", &ProfileData::publicResults),
      saveField("playerName", &ProfileData::playerName),
      saveField("playerGUID", &ProfileData::playerGUID),
      saveField("playerCharacterID", &ProfileData::playerCharacterID),
      saveField("numCoins", &ProfileData::numCoins),
      saveField("xp", &ProfileData::xp),
  };
};

template <>
struct SaveFields<SettingsData> {
  static constexpr std::string_view className = "SettingsData";
  static constexpr auto fields = std::tuple{
      saveField("showNotifications", &SettingsData::showNotifications),
      saveField("vibrate", &SettingsData::vibrate),
      saveField("musicMuted", &SettingsData::musicMuted),
      saveField("soundMuted", &SettingsData::soundMuted),
  };
};

template <>
struct SaveFields<TutorialsData> {
  static constexpr std::string_view className = "TutorialsData";
  static constexpr auto fields = std::tuple{
      saveField("basicTutorialCompleted", &TutorialsData::basicTutorialCompleted),
      saveField("upgradeTutorialCompleted", &TutorialsData::upgradeTutorialCompleted),
      saveField("loadingHintID", &TutorialsData::loadingHintID),
      saveField("loadingScreenID", &TutorialsData::loadingScreenID),
  };
};

// ---------------------------------------------------------------- the kinds of field

template <class T>
concept SaveRecord = requires { SaveFields<T>::fields; };

template <class T>
struct SaveRecordListOf {
  using Record = void;
};
template <SaveRecord R>
struct SaveRecordListOf<std::vector<std::shared_ptr<R>>> {
  using Record = R;
};

// A list of records, each held by a shared pointer.
template <class T>
concept SaveRecordList = SaveRecord<typename SaveRecordListOf<T>::Record>;
template <class T>
concept SaveIntList = std::is_same_v<T, std::vector<int>>;
template <class T>
concept SaveText = std::is_same_v<T, std::optional<std::string>>;
template <class T>
concept SavePrimitive = std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool>;

// ---------------------------------------------------------------- walking the description

template <class Record>
constexpr std::size_t saveFieldCount = std::tuple_size_v<std::remove_const_t<decltype(SaveFields<Record>::fields)>>;

// Calls visit(field, position) for each field of the record, in order.
template <class Record, class Visit>
constexpr void forEachSaveField(Visit&& visit) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (visit(std::get<I>(SaveFields<Record>::fields), I), ...);
  }(std::make_index_sequence<saveFieldCount<Record>>{});
}

// Whether visit(field, position) holds for any field of the record (stopping at the first).
template <class Record, class Visit>
constexpr bool anySaveField(Visit&& visit) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return (visit(std::get<I>(SaveFields<Record>::fields), I) || ...);
  }(std::make_index_sequence<saveFieldCount<Record>>{});
}

// Calls visit(std::type_identity<R>{}) for the record and every record it holds, directly or in a
// list (a record met twice is visited twice).
template <class Record, class Visit>
constexpr void forEachSaveRecord(Visit&& visit) {
  visit(std::type_identity<Record>{});
  forEachSaveField<Record>([&](const auto& field, std::size_t) {
    using T = SaveFieldType<decltype(field)>;
    if constexpr (SaveRecord<T>) {
      forEachSaveRecord<T>(visit);
    } else if constexpr (SaveRecordList<T>) {
      forEachSaveRecord<typename SaveRecordListOf<T>::Record>(visit);
    }
  });
}

// Whether two records hold the same values, field for field; records in lists are compared by value.
template <SaveRecord Record>
bool sameSaveValues(const Record& a, const Record& b) {
  return !anySaveField<Record>([&](const auto& field, std::size_t) {
    using T = SaveFieldType<decltype(field)>;
    const T& x = a.*field.member;
    const T& y = b.*field.member;
    if constexpr (SaveRecordList<T>) {
      if (x.size() != y.size()) return true;
      for (std::size_t i = 0; i < x.size(); ++i) {
        if (!sameSaveValues(*x[i], *y[i])) return true;
      }
      return false;
    } else if constexpr (SaveRecord<T>) {
      return !sameSaveValues(x, y);
    } else {
      return !(x == y);
    }
  });
}
