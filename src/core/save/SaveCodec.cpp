#include "core/save/SaveCodec.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "core/save/SaveFormatError.h"
#include "core/save/SaveSchema.h"
#include "core/save/SaveStream.h"
#include "nrbf/FormatError.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

using nrbf::ArrayObject;
using nrbf::ClassInfo;
using nrbf::ClassObject;
using nrbf::Graph;
using nrbf::MemberType;
using nrbf::NodeRef;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::Value;
using nrbf::ValueList;

namespace {

const std::string& kListClass = SaveSchema::LIST_CLASS;

// ---------------------------------------------------------------- records to values

class Encoder {
 public:
  Graph run(const PlayerData& data) {
    const SaveSchema& s = SaveSchema::get();
    graph_.nodes.reserve(16 + 4 * data.levels_progress.size());
    graph_.root = graph_.add(ClassObject{});
    ClassObject root{s.player.get(),
                     {levelList(data.levels_progress),
                      record(s.upgrades, i32(data.characterUpgrades.attackRate), i32(data.characterUpgrades.turretLevel),
                             i32(data.characterUpgrades.attackDamage), i32(data.characterUpgrades.coins)),
                      record(s.items, i32(data.characterItems.units)),
                      i32(data.adCount),
                      i32(data.adDay),
                      i32(data.adYear),
                      i32(data.startDay),
                      text(data.lastLevelPlayed),
                      boolean(data.notificationShowed),
                      record(s.profile, boolean(data.profileData.publicResults), text(data.profileData.playerName),
                             text(data.profileData.playerGUID), i32(data.profileData.playerCharacterID),
                             i32(data.profileData.numCoins), i32(data.profileData.xp)),
                      record(s.settings, boolean(data.settingsData.showNotifications), boolean(data.settingsData.vibrate),
                             boolean(data.settingsData.musicMuted), boolean(data.settingsData.soundMuted)),
                      record(s.tutorials, boolean(data.TutorialsData.basicTutorialCompleted),
                             boolean(data.TutorialsData.upgradeTutorialCompleted), i32(data.TutorialsData.loadingHintID),
                             i32(data.TutorialsData.loadingScreenID)),
                      i32(data.VERSION)}};
    *graph_.classAt(graph_.root) = std::move(root);
    return std::move(graph_);
  }

 private:
  static Value i32(int v) { return Primitive::int32(v); }
  static Value boolean(bool v) { return Primitive::boolean(v); }

  Value text(const std::optional<std::string>& v) {
    if (!v) return std::monostate{};
    return graph_.emplace(nrbf::StringObject{*v});
  }

  template <typename... Values>
  NodeRef record(const std::shared_ptr<const ClassInfo>& info, Values&&... values) {
    const NodeRef ref = graph_.emplace(ClassObject{info.get(), {}});
    ValueList& list = graph_.classAt(ref)->values;
    list.reserve(sizeof...(values));
    (list.emplace_back(std::forward<Values>(values)), ...);
    return ref;
  }

  // A list object around an item array of the list's capacity; every empty list of one element
  // type shares one empty array.
  NodeRef list(const std::shared_ptr<const ClassInfo>& info, std::vector<Value> items, std::size_t count,
               const MemberType& elementType, std::optional<NodeRef>& sharedEmpty) {
    NodeRef array;
    if (count == 0 && sharedEmpty) {
      array = *sharedEmpty;
    } else {
      items.resize(static_cast<std::size_t>(SaveCodec::listCapacity(count)),
                   elementType.binaryType == nrbf::BinaryType::Primitive ? Value{Primitive::int32(0)} : Value{});
      array = graph_.emplace(ArrayObject::single(elementType, std::move(items)));
      if (count == 0) sharedEmpty = array;
    }
    const auto size = static_cast<int>(count);
    return record(info, array, i32(size), i32(size));
  }

  NodeRef levelList(const std::vector<std::shared_ptr<LevelProgress>>& levels) {
    const SaveSchema& s = SaveSchema::get();
    std::vector<const LevelProgress*> sorted;
    sorted.reserve(levels.size());
    for (const auto& level : levels) sorted.push_back(level.get());
    std::sort(sorted.begin(), sorted.end());
    listsRepeats_ = std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
    std::vector<Value> items;
    items.reserve(static_cast<std::size_t>(SaveCodec::listCapacity(levels.size())));
    for (const auto& level : levels) items.emplace_back(levelRecord(*level));
    static const MemberType element = MemberType::userClass("LevelProgress", SaveCodec::LIBRARY);
    return list(s.levelList, std::move(items), levels.size(), element, emptyLevels_);
  }

  NodeRef levelRecord(const LevelProgress& level) {
    // A record listed twice stays one object, as it is in memory (never the case in the game's
    // own saves, so the map is only made when a repeat is there).
    if (listsRepeats_) {
      const auto found = levelNodes_.find(&level);
      if (found != levelNodes_.end()) return found->second;
    }
    const NodeRef node = newLevelRecord(level);
    if (listsRepeats_) levelNodes_.emplace(&level, node);
    return node;
  }

  NodeRef newLevelRecord(const LevelProgress& level) {
    const SaveSchema& s = SaveSchema::get();
    std::vector<Value> coins;
    coins.reserve(static_cast<std::size_t>(SaveCodec::listCapacity(level.coinsCollected.size())));
    for (const int coin : level.coinsCollected) coins.emplace_back(Primitive::int32(coin));
    static const MemberType element = MemberType::ofPrimitive(PrimitiveType::Int32);
    const Value id = text(level.levelID);
    const NodeRef coinList = list(s.intList, std::move(coins), level.coinsCollected.size(), element, emptyInts_);
    return record(s.level, id, Primitive::single(level.result), boolean(level.completed), i32(level.numStars),
                  coinList);
  }

  Graph graph_;
  std::optional<NodeRef> emptyLevels_;
  std::optional<NodeRef> emptyInts_;
  bool listsRepeats_ = false;
  std::unordered_map<const LevelProgress*, NodeRef> levelNodes_;
};

// ---------------------------------------------------------------- values to records

class Decoder {
 public:
  explicit Decoder(const Graph& graph) : graph_(graph), levels_(graph.nodes.size()) {}

  PlayerData run() {
    const ClassObject* root = graph_.classAt(graph_.root);
    if (!root) fail("the root is not a class object");
    if (root->info->name != "PlayerData") fail("the root is " + root->info->name + ", not PlayerData");
    const ClassObject& p = *root;
    PlayerData data;
    readLevelList(member(p, 0, "levels_progress"), data.levels_progress);
    if (const ClassObject* c = record(member(p, 1, "characterUpgrades"), "CharacterUpgrades")) {
      data.characterUpgrades.attackRate = i32(*c, 0, "attackRate");
      data.characterUpgrades.turretLevel = i32(*c, 1, "turretLevel");
      data.characterUpgrades.attackDamage = i32(*c, 2, "attackDamage");
      data.characterUpgrades.coins = i32(*c, 3, "coins");
    }
    if (const ClassObject* c = record(member(p, 2, "characterItems"), "CharacterItems")) {
      data.characterItems.units = i32(*c, 0, "units");
    }
    data.adCount = i32(p, 3, "adCount");
    data.adDay = i32(p, 4, "adDay");
    data.adYear = i32(p, 5, "adYear");
    data.startDay = i32(p, 6, "startDay");
    data.lastLevelPlayed = text(p, 7, "lastLevelPlayed");
    data.notificationShowed = boolean(p, 8, "notificationShowed");
    if (const ClassObject* c = record(member(p, 9, "profileData"), "ProfileData")) {
      data.profileData.publicResults = boolean(*c, 0, "publicResults");
      data.profileData.playerName = text(*c, 1, "playerName");
      data.profileData.playerGUID = text(*c, 2, "playerGUID");
      data.profileData.playerCharacterID = i32(*c, 3, "playerCharacterID");
      data.profileData.numCoins = i32(*c, 4, "numCoins");
      data.profileData.xp = i32(*c, 5, "xp");
    }
    if (const ClassObject* c = record(member(p, 10, "settingsData"), "SettingsData")) {
      data.settingsData.showNotifications = boolean(*c, 0, "showNotifications");
      data.settingsData.vibrate = boolean(*c, 1, "vibrate");
      data.settingsData.musicMuted = boolean(*c, 2, "musicMuted");
      data.settingsData.soundMuted = boolean(*c, 3, "soundMuted");
    }
    if (const ClassObject* c = record(member(p, 11, "TutorialsData"), "TutorialsData")) {
      data.TutorialsData.basicTutorialCompleted = boolean(*c, 0, "basicTutorialCompleted");
      data.TutorialsData.upgradeTutorialCompleted = boolean(*c, 1, "upgradeTutorialCompleted");
      data.TutorialsData.loadingHintID = i32(*c, 2, "loadingHintID");
      data.TutorialsData.loadingScreenID = i32(*c, 3, "loadingScreenID");
    }
    data.VERSION = i32(p, 12, "VERSION");
    return data;
  }

 private:
  [[noreturn, gnu::noinline]] static void fail(const std::string& what) { throw SaveFormatError(what); }

  // A member by name. `position` is where our own classes have it: when the stream's class lists
  // the same member names in the same order (as every save does) that is where it is, and the name
  // need not be searched.
  const Value& member(const ClassObject& object, std::size_t position, std::string_view name) {
    if (position < object.values.size() && inOurOrder(*object.info)) [[likely]] return object.values[position];
    return memberByName(object, name);
  }

  [[gnu::noinline]] static const Value& memberByName(const ClassObject& object, std::string_view name) {
    if (const Value* value = object.member(name)) return *value;
    fail(object.info->name + " has no member " + std::string(name));
  }

  // Whether the class lists its members as our class of the same name does (remembered per class).
  bool inOurOrder(const ClassInfo& info) {
    // Level records and their coin lists alternate: two remembered answers cover both.
    if (&info == lastInfo_[0]) return lastInOrder_[0];
    if (&info == lastInfo_[1]) return lastInOrder_[1];
    return learnOrder(info);
  }

  [[gnu::noinline]] bool learnOrder(const ClassInfo& info) {
    bool inOrder = false;
    const auto known = std::find_if(ordered_.begin(), ordered_.end(), [&](const auto& entry) { return entry.first == &info; });
    if (known != ordered_.end()) {
      inOrder = known->second;
    } else {
      const SaveSchema& s = SaveSchema::get();
      for (const ClassInfo* ours : {s.player.get(), s.level.get(), s.upgrades.get(), s.items.get(), s.profile.get(),
                                    s.settings.get(), s.tutorials.get()}) {
        if (ours->name == info.name) inOrder = ours->memberNames == info.memberNames;
      }
      // Lists: only their three members matter, wherever the element type is.
      if (info.name.compare(0, kListClass.size(), kListClass) == 0) {
        inOrder = info.memberNames == s.intList->memberNames;
      }
      ordered_.emplace_back(&info, inOrder);
    }
    lastInfo_[1] = lastInfo_[0];
    lastInOrder_[1] = lastInOrder_[0];
    lastInfo_[0] = &info;
    lastInOrder_[0] = inOrder;
    return inOrder;
  }

  // The record a member links to, nullptr for null; anything else is an error.
  const ClassObject* record(const Value& value, std::string_view className) {
    if (std::holds_alternative<std::monostate>(value)) return nullptr;
    const ClassObject* object = graph_.classOf(value);
    // The name of a class seen last needs no second look.
    if (object && object->info == lastRecord_) return object;
    if (!object || object->info->name != className) {
      fail("a member that should hold a " + std::string(className) + " holds something else");
    }
    lastRecord_ = object->info;
    return object;
  }

  const Primitive& primitive(const ClassObject& object, std::size_t position, std::string_view name, PrimitiveType type) {
    const Primitive* p = std::get_if<Primitive>(&member(object, position, name));
    if (!p || p->type() != type) [[unlikely]] wrongType(object, name, type);
    return *p;
  }

  [[noreturn, gnu::noinline]] static void wrongType(const ClassObject& object, std::string_view name, PrimitiveType type) {
    fail(object.info->name + "." + std::string(name) + " is not of type " + std::string(nrbf::toString(type)));
  }

  int i32(const ClassObject& o, std::size_t at, std::string_view name) {
    return primitive(o, at, name, PrimitiveType::Int32).asInt32();
  }
  float f32(const ClassObject& o, std::size_t at, std::string_view name) {
    return primitive(o, at, name, PrimitiveType::Single).asSingle();
  }
  bool boolean(const ClassObject& o, std::size_t at, std::string_view name) {
    return primitive(o, at, name, PrimitiveType::Boolean).asBool();
  }

  std::optional<std::string> text(const ClassObject& object, std::size_t position, std::string_view name) {
    const Value& value = member(object, position, name);
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    const nrbf::StringObject* s = graph_.stringOf(value);
    if (!s) fail(object.info->name + "." + std::string(name) + " is not a string");
    return s->value;
  }

  // The items [0, _size) of a generic list object; an empty span for null.
  std::span<const Value> listItems(const Value& value, const char* what) {
    if (std::holds_alternative<std::monostate>(value)) return {};
    const ClassObject* list = graph_.classOf(value);
    if (!list || (list->info != lastList_ && list->info->name.compare(0, kListClass.size(), kListClass) != 0)) {
      fail(std::string(what) + " is not a list");
    }
    lastList_ = list->info;
    const ArrayObject* items = graph_.arrayOf(member(*list, 0, "_items"));
    if (!items) fail(std::string(what) + "._items is not an array");
    const int size = i32(*list, 1, "_size");
    if (size < 0 || static_cast<std::size_t>(size) > items->items.size()) {
      fail(std::string(what) + " claims " + std::to_string(size) + " items in an array of " +
           std::to_string(items->items.size()));
    }
    return std::span(items->items).first(static_cast<std::size_t>(size));
  }

  void readLevelList(const Value& value, std::vector<std::shared_ptr<LevelProgress>>& out) {
    const std::span<const Value> items = listItems(value, "levels_progress");
    out.reserve(items.size());
    for (const Value& item : items) {
      const auto* ref = std::get_if<NodeRef>(&item);
      if (!ref) fail("levels_progress holds a null or non-record item");
      const ClassObject* object = record(item, "LevelProgress");
      std::shared_ptr<LevelProgress>& level = levels_[ref->index];
      if (!level) {
        level = std::make_shared<LevelProgress>();
        level->levelID = text(*object, 0, "levelID");
        level->result = f32(*object, 1, "result");
        level->completed = boolean(*object, 2, "completed");
        level->numStars = i32(*object, 3, "numStars");
        for (const Value& coin : listItems(member(*object, 4, "coinsCollected"), "coinsCollected")) {
          const Primitive* p = std::get_if<Primitive>(&coin);
          if (!p || p->type() != PrimitiveType::Int32) fail("coinsCollected holds an item that is not an Int32");
          level->coinsCollected.push_back(p->asInt32());
        }
      }
      out.push_back(level);
    }
  }

  const Graph& graph_;
  std::vector<std::shared_ptr<LevelProgress>> levels_;  // per node, so a record listed twice stays one
  std::vector<std::pair<const ClassInfo*, bool>> ordered_;
  const ClassInfo* lastInfo_[2] = {nullptr, nullptr};
  bool lastInOrder_[2] = {false, false};
  const ClassInfo* lastList_ = nullptr;
  const ClassInfo* lastRecord_ = nullptr;
};

}  // namespace

nrbf::Graph SaveCodec::toGraph(const PlayerData& data) { return Encoder().run(data); }

PlayerData SaveCodec::fromGraph(const nrbf::Graph& graph) { return Decoder(graph).run(); }

std::vector<std::uint8_t> SaveCodec::encode(const PlayerData& data) {
  std::vector<std::uint8_t> bytes;
  if (SaveStream::write(data, bytes)) return bytes;
  return nrbf::Writer::write(toGraph(data));
}

PlayerData SaveCodec::decode(std::span<const std::uint8_t> bytes) {
  // The game's own layout is read straight from the bytes; any other goes through the graph.
  if (std::optional<PlayerData> data = SaveStream::read(bytes)) return std::move(*data);
  try {
    return fromGraph(nrbf::Reader::read(bytes));
  } catch (const nrbf::FormatError& e) {
    throw SaveFormatError(e.what());
  }
}

std::int32_t SaveCodec::listCapacity(std::size_t count) {
  if (count == 0) return 0;
  std::size_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return static_cast<std::int32_t>(capacity);
}
