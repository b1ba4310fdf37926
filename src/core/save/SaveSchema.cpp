#include "core/save/SaveSchema.h"

#include <utility>
#include <vector>

#include "core/save/SaveCodec.h"
#include "nrbf/MemberType.h"

using nrbf::ClassInfo;
using nrbf::MemberType;
using nrbf::PrimitiveType;

namespace {

const std::string kIntType = "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

std::shared_ptr<const ClassInfo> describe(std::string name, std::string library,
                                          std::vector<std::pair<std::string, MemberType>> members) {
  auto info = std::make_shared<ClassInfo>();
  info->name = std::move(name);
  info->library = std::move(library);
  for (auto& [member, type] : members) {
    info->memberNames.push_back(std::move(member));
    info->memberTypes.push_back(std::move(type));
  }
  return info;
}

}  // namespace

const SaveSchema& SaveSchema::get() {
  static const SaveSchema s = [] {
    const std::string& lib = SaveCodec::LIBRARY;
    const MemberType i32 = MemberType::ofPrimitive(PrimitiveType::Int32);
    const MemberType f32 = MemberType::ofPrimitive(PrimitiveType::Single);
    const MemberType boolean = MemberType::ofPrimitive(PrimitiveType::Boolean);
    const MemberType text = MemberType::string();
    const std::string levelListName = LIST_CLASS + "[[LevelProgress, " + lib + "]]";
    const std::string intListName = LIST_CLASS + "[[" + kIntType + "]]";
    SaveSchema out;
    out.player = describe("PlayerData", lib,
                          {{"levels_progress", MemberType::systemClass(levelListName)},
                           {"characterUpgrades", MemberType::userClass("CharacterUpgrades", lib)},
                           {"characterItems", MemberType::userClass("CharacterItems", lib)},
                           {"adCount", i32},
                           {"adDay", i32},
                           {"adYear", i32},
                           {"startDay", i32},
                           {"lastLevelPlayed", text},
                           {"notificationShowed", boolean},
                           {"profileData", MemberType::userClass("ProfileData", lib)},
                           {"settingsData", MemberType::userClass("SettingsData", lib)},
                           {"TutorialsData", MemberType::userClass("TutorialsData", lib)},
                           {"VERSION", i32}});
    out.level = describe("LevelProgress", lib,
                         {{"levelID", text},
                          {"result", f32},
                          {"completed", boolean},
                          {"numStars", i32},
                          {"coinsCollected", MemberType::systemClass(intListName)}});
    out.levelList = describe(levelListName, "",
                             {{"_items", MemberType::userClass("LevelProgress[]", lib)}, {"_size", i32}, {"_version", i32}});
    out.intList = describe(intListName, "",
                           {{"_items", MemberType::primitiveArray(PrimitiveType::Int32)}, {"_size", i32}, {"_version", i32}});
    out.upgrades = describe("CharacterUpgrades", lib,
                            {{"attackRate", i32}, {"turretLevel", i32}, {"attackDamage", i32}, {"coins", i32}});
    out.items = describe("CharacterItems", lib, {{"units", i32}});
    out.profile = describe("ProfileData", lib,
                           {{"publicResults", boolean},
                            {"playerName", text},
                            {"playerGUID", text},
                            {"playerCharacterID", i32},
                            {"numCoins", i32},
                            {"xp", i32}});
    out.settings = describe("SettingsData", lib,
                            {{"showNotifications", boolean}, {"vibrate", boolean}, {"musicMuted", boolean}, {"soundMuted", boolean}});
    out.tutorials = describe("TutorialsData", lib,
                             {{"basicTutorialCompleted", boolean},
                              {"upgradeTutorialCompleted", boolean},
                              {"loadingHintID", i32},
                              {"loadingScreenID", i32}});
    return out;
  }();
  return s;
}
