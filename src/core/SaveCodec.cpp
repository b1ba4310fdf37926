/*
 * Converts the save graph between PlayerData and a graph of serialized objects, and that graph to
 * and from bytes. Going out, the encoder adds one node per record, list, array and string, taking
 * class descriptions from a schema built once; coming in, the decoder starts at the root, follows
 * the links and checks each name and type it relies on. The encoder places values by position, so
 * its value lists must keep the schema's member order, while the decoder finds members by name.
 * Both directions keep a level record that is listed twice as one object.
 */
#include "core/SaveCodec.h"

#include <memory>
#include <unordered_map>

#include "core/SaveFormatError.h"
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

namespace {

// The common start of every list class name here. Writing appends the element type in double
// square brackets; reading compares only this prefix.
const std::string kListClass = "System.Collections.Generic.List`1";
const std::string kIntType = "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The class descriptions of the save graph, built once and shared by every graph.
struct Schema {
  std::shared_ptr<const ClassInfo> player, level, levelList, intList, upgrades, items, profile, settings,
      tutorials;
};

// Splits the pairs into two parallel vectors: entry i of memberNames and entry i of memberTypes
// describe the same member. The order given here is the order in which an object's values must be
// supplied. The list classes pass an empty library.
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

const Schema& schema() {
  // Built on the first call and kept for the life of the process. Objects hold shared pointers to
  // these descriptions, so all objects of one class in a graph name the same ClassInfo.
  static const Schema s = [] {
    const std::string& lib = SaveCodec::LIBRARY;
    const MemberType i32 = MemberType::ofPrimitive(PrimitiveType::Int32);
    const MemberType f32 = MemberType::ofPrimitive(PrimitiveType::Single);
    const MemberType boolean = MemberType::ofPrimitive(PrimitiveType::Boolean);
    const MemberType text = MemberType::string();
    // The element type is part of a list's class name, so the level list and the coin list need
    // separate descriptions although their members have the same names.
    const std::string levelListName = kListClass + "[[LevelProgress, " + lib + "]]";
    const std::string intListName = kListClass + "[[" + kIntType + "]]";
    Schema out;
    // A change to the members or their order here needs the same change in Encoder::run, which
    // fills them by position, and a new member needs a line in Decoder::run.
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
    // _items is the backing array and may be longer than the list; _size says how many of its
    // leading slots count.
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

// ---------------------------------------------------------------- records to values

class Encoder {
 public:
  // Works once per Encoder: the graph is moved out at the end, while the remembered node
  // references still point into it.
  Graph run(const PlayerData& data) {
    const Schema& s = schema();
    graph_.nodes.reserve(16 + 4 * data.levels_progress.size());
    // The root's node is added empty, ahead of all others, and filled in last. The children have
    // to exist before the root can refer to them, and adding them may move the nodes, so no
    // pointer to the root is kept meanwhile.
    graph_.root = graph_.add(ClassObject{});
    // Values stand in the order of the schema's PlayerData members. Braced lists are evaluated
    // left to right, so the nodes are also added in that order and the same data gives the same
    // node order each time.
    ClassObject root{s.player,
                     {levelList(data.levels_progress),
                      record(s.upgrades, {i32(data.characterUpgrades.attackRate), i32(data.characterUpgrades.turretLevel),
                                          i32(data.characterUpgrades.attackDamage), i32(data.characterUpgrades.coins)}),
                      record(s.items, {i32(data.characterItems.units)}),
                      i32(data.adCount),
                      i32(data.adDay),
                      i32(data.adYear),
                      i32(data.startDay),
                      text(data.lastLevelPlayed),
                      boolean(data.notificationShowed),
                      record(s.profile, {boolean(data.profileData.publicResults), text(data.profileData.playerName),
                                         text(data.profileData.playerGUID), i32(data.profileData.playerCharacterID),
                                         i32(data.profileData.numCoins), i32(data.profileData.xp)}),
                      record(s.settings, {boolean(data.settingsData.showNotifications), boolean(data.settingsData.vibrate),
                                          boolean(data.settingsData.musicMuted), boolean(data.settingsData.soundMuted)}),
                      record(s.tutorials, {boolean(data.TutorialsData.basicTutorialCompleted),
                                           boolean(data.TutorialsData.upgradeTutorialCompleted),
                                           i32(data.TutorialsData.loadingHintID), i32(data.TutorialsData.loadingScreenID)}),
                      i32(data.VERSION)}};
    *graph_.classAt(graph_.root) = std::move(root);
    return std::move(graph_);
  }

 private:
  static Value i32(int v) { return Primitive::int32(v); }
  static Value boolean(bool v) { return Primitive::boolean(v); }

  // An absent text becomes a null value and an empty one becomes a string node, so the two stay
  // distinct after a round trip.
  Value text(const std::optional<std::string>& v) {
    if (!v) return std::monostate{};
    return graph_.addString(*v);
  }

  // The values must match info's members in number, order and type; nothing here checks that.
  NodeRef record(const std::shared_ptr<const ClassInfo>& info, std::vector<Value> values) {
    return graph_.add(ClassObject{info, std::move(values)});
  }

  // A list object around an item array of the list's capacity; every empty list of one element
  // type shares one empty array.
  NodeRef list(const std::shared_ptr<const ClassInfo>& info, std::vector<Value> items, std::size_t count,
               const MemberType& elementType, std::optional<NodeRef>& sharedEmpty) {
    NodeRef array;
    // The first empty list adds the zero-length array and remembers it; later ones link to that
    // array but still get a list object of their own.
    if (count == 0 && sharedEmpty) {
      array = *sharedEmpty;
    } else {
      // Pads the array from the item count to the capacity: 5 items give 8 slots, the last 3
      // holding Int32 zero for a primitive element type and null for any other. The decoder stops
      // at _size and doesn't read the padding.
      items.resize(static_cast<std::size_t>(SaveCodec::listCapacity(count)),
                   elementType.binaryType == nrbf::BinaryType::Primitive ? Value{Primitive::int32(0)} : Value{});
      array = graph_.add(ArrayObject::single(elementType, std::move(items)));
      if (count == 0) sharedEmpty = array;
    }
    const auto size = static_cast<int>(count);
    // The count goes into both _size and _version, so a list of 5 items carries 5 in each.
    return record(info, {array, i32(size), i32(size)});
  }

  // Dereferences each pointer, so it relies on levels_progress never holding nullptr. The level
  // records are added before the array and the list object that link to them.
  NodeRef levelList(const std::vector<std::shared_ptr<LevelProgress>>& levels) {
    const Schema& s = schema();
    std::vector<Value> items;
    // Reserves the padded capacity rather than the count, so the resize in list() needs no second
    // allocation.
    items.reserve(static_cast<std::size_t>(SaveCodec::listCapacity(levels.size())));
    for (const auto& level : levels) items.emplace_back(levelRecord(*level));
    static const MemberType element = MemberType::userClass("LevelProgress", SaveCodec::LIBRARY);
    return list(s.levelList, std::move(items), levels.size(), element, emptyLevels_);
  }

  NodeRef levelRecord(const LevelProgress& level) {
    // A record listed twice stays one object, as it is in memory.
    const auto [found, added] = levelNodes_.try_emplace(&level, NodeRef{});
    // Records are told apart by address, not by value: two separate records with equal fields
    // still become two nodes.
    if (!added) return found->second;
    const Schema& s = schema();
    std::vector<Value> coins;
    coins.reserve(static_cast<std::size_t>(SaveCodec::listCapacity(level.coinsCollected.size())));
    for (const int coin : level.coinsCollected) coins.emplace_back(Primitive::int32(coin));
    static const MemberType element = MemberType::ofPrimitive(PrimitiveType::Int32);
    // The id's string is added ahead of the coin list, and the level's own node after both, since
    // it needs their references.
    const Value id = text(level.levelID);
    const NodeRef coinList = list(s.intList, std::move(coins), level.coinsCollected.size(), element, emptyInts_);
    // Replaces the placeholder put in by try_emplace. The iterator is still valid because nothing
    // between the two steps inserts into levelNodes_; an insertion there could rehash the map and
    // invalidate it.
    found->second = record(s.level, {id, Primitive::single(level.result), boolean(level.completed),
                                     i32(level.numStars), coinList});
    return found->second;
  }

  Graph graph_;
  std::optional<NodeRef> emptyLevels_;
  // The zero-length Int32 array, once a level without coins has needed it; further such levels
  // link to it.
  std::optional<NodeRef> emptyInts_;
  // Keyed by the address of records owned by the PlayerData being encoded, which must therefore
  // stay alive and unchanged during the run.
  std::unordered_map<const LevelProgress*, NodeRef> levelNodes_;
};

// ---------------------------------------------------------------- values to records

class Decoder {
 public:
  // Keeps a reference to the graph, which must outlive the decoder. levels_ gets one empty slot
  // per node, so a node's index finds its record directly.
  explicit Decoder(const Graph& graph) : graph_(graph), levels_(graph.nodes.size()) {}

  // Looks members up by name, so their order in the graph doesn't matter and extra ones are
  // ignored, but a missing one is an error. Any mismatch throws, so a partly read PlayerData is
  // never returned.
  PlayerData run() {
    const ClassObject* root = graph_.classAt(graph_.root);
    if (!root) fail("the root is not a class object");
    // Only the class name is compared here, not the library it is said to come from.
    if (root->info->name != "PlayerData") fail("the root is " + root->info->name + ", not PlayerData");
    const ClassObject& p = *root;
    PlayerData data;
    readLevelList(member(p, "levels_progress"), data.levels_progress);
    // A null sub-record skips its block and leaves the defaults of a fresh PlayerData in place.
    // The same goes for the other sub-records below.
    if (const ClassObject* c = record(member(p, "characterUpgrades"), "CharacterUpgrades")) {
      data.characterUpgrades.attackRate = i32(*c, "attackRate");
      data.characterUpgrades.turretLevel = i32(*c, "turretLevel");
      data.characterUpgrades.attackDamage = i32(*c, "attackDamage");
      data.characterUpgrades.coins = i32(*c, "coins");
    }
    if (const ClassObject* c = record(member(p, "characterItems"), "CharacterItems")) {
      data.characterItems.units = i32(*c, "units");
    }
    data.adCount = i32(p, "adCount");
    data.adDay = i32(p, "adDay");
    data.adYear = i32(p, "adYear");
    data.startDay = i32(p, "startDay");
    data.lastLevelPlayed = text(p, "lastLevelPlayed");
    data.notificationShowed = boolean(p, "notificationShowed");
    if (const ClassObject* c = record(member(p, "profileData"), "ProfileData")) {
      data.profileData.publicResults = boolean(*c, "publicResults");
      data.profileData.playerName = text(*c, "playerName");
      data.profileData.playerGUID = text(*c, "playerGUID");
      data.profileData.playerCharacterID = i32(*c, "playerCharacterID");
      data.profileData.numCoins = i32(*c, "numCoins");
      data.profileData.xp = i32(*c, "xp");
    }
    if (const ClassObject* c = record(member(p, "settingsData"), "SettingsData")) {
      data.settingsData.showNotifications = boolean(*c, "showNotifications");
      data.settingsData.vibrate = boolean(*c, "vibrate");
      data.settingsData.musicMuted = boolean(*c, "musicMuted");
      data.settingsData.soundMuted = boolean(*c, "soundMuted");
    }
    if (const ClassObject* c = record(member(p, "TutorialsData"), "TutorialsData")) {
      data.TutorialsData.basicTutorialCompleted = boolean(*c, "basicTutorialCompleted");
      data.TutorialsData.upgradeTutorialCompleted = boolean(*c, "upgradeTutorialCompleted");
      data.TutorialsData.loadingHintID = i32(*c, "loadingHintID");
      data.TutorialsData.loadingScreenID = i32(*c, "loadingScreenID");
    }
    data.VERSION = i32(p, "VERSION");
    return data;
  }

 private:
  [[noreturn]] static void fail(const std::string& what) { throw SaveFormatError(what); }

  // Returns a reference into the graph. A null value counts as present: only a member the class
  // doesn't have fails here.
  static const Value& member(const ClassObject& object, const char* name) {
    const Value* value = object.member(name);
    if (!value) fail(object.info->name + " has no member " + name);
    return *value;
  }

  // The record a member links to, nullptr for null; anything else is an error.
  const ClassObject* record(const Value& value, const std::string& className) const {
    if (std::holds_alternative<std::monostate>(value)) return nullptr;
    const ClassObject* object = graph_.classOf(value);
    if (!object || object->info->name != className) fail("a member that should hold a " + className + " holds something else");
    return object;
  }

  static const Primitive& primitive(const ClassObject& object, const char* name, PrimitiveType type) {
    const Primitive* p = std::get_if<Primitive>(&member(object, name));
    // The type must match exactly and no conversion is tried, so a number stored as another
    // integer type is refused even if its value would fit an int. A null is refused too, as it
    // holds no Primitive.
    if (!p || p->type() != type) {
      fail(object.info->name + "." + name + " is not of type " + std::string(nrbf::toString(type)));
    }
    return *p;
  }

  static int i32(const ClassObject& o, const char* name) { return primitive(o, name, PrimitiveType::Int32).asInt32(); }
  static float f32(const ClassObject& o, const char* name) { return primitive(o, name, PrimitiveType::Single).asSingle(); }
  static bool boolean(const ClassObject& o, const char* name) { return primitive(o, name, PrimitiveType::Boolean).asBool(); }

  // Three outcomes: null gives nullopt, a string gives a copy of its text, and anything else
  // throws.
  std::optional<std::string> text(const ClassObject& object, const char* name) const {
    const Value& value = member(object, name);
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    const nrbf::StringObject* s = graph_.stringOf(value);
    if (!s) fail(object.info->name + "." + name + " is not a string");
    return s->value;
  }

  // The items [0, _size) of a generic list object; an empty span for null.
  std::span<const Value> listItems(const Value& value, const char* what) const {
    if (std::holds_alternative<std::monostate>(value)) return {};
    const ClassObject* list = graph_.classOf(value);
    // Comparing the prefix alone accepts a list of any element type, so the callers check each
    // item themselves.
    if (!list || list->info->name.compare(0, kListClass.size(), kListClass) != 0) {
      fail(std::string(what) + " is not a list");
    }
    const ArrayObject* items = graph_.arrayOf(member(*list, "_items"));
    if (!items) fail(std::string(what) + "._items is not an array");
    const int size = i32(*list, "_size");
    // _size comes from the input, and first() below requires a count within the array. With 4
    // slots, sizes 0 to 4 pass, while 5 or -1 throws.
    if (size < 0 || static_cast<std::size_t>(size) > items->items.size()) {
      fail(std::string(what) + " claims " + std::to_string(size) + " items in an array of " +
           std::to_string(items->items.size()));
    }
    // The span views the graph's own array rather than copying it, so it is valid only while the
    // graph is. Padding slots past _size are left out.
    return std::span(items->items).first(static_cast<std::size_t>(size));
  }

  void readLevelList(const Value& value, std::vector<std::shared_ptr<LevelProgress>>& out) {
    const std::span<const Value> items = listItems(value, "levels_progress");
    out.reserve(items.size());
    for (const Value& item : items) {
      const auto* ref = std::get_if<NodeRef>(&item);
      // Refusing nulls here keeps the rule that levels_progress never holds nullptr. It also means
      // record() below can't return nullptr, which it does only for a null value.
      if (!ref) fail("levels_progress holds a null or non-record item");
      const ClassObject* object = record(item, "LevelProgress");
      // A reference to the node's slot, so the record made below is remembered for later items. If
      // items 0 and 3 link to the same node, item 0 fills the record and item 3 pushes the same
      // pointer again.
      std::shared_ptr<LevelProgress>& level = levels_[ref->index];
      if (!level) {
        level = std::make_shared<LevelProgress>();
        level->levelID = text(*object, "levelID");
        level->result = f32(*object, "result");
        level->completed = boolean(*object, "completed");
        level->numStars = i32(*object, "numStars");
        // A null coin list reads as an empty one, and the vector stays empty.
        for (const Value& coin : listItems(member(*object, "coinsCollected"), "coinsCollected")) {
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
};

}  // namespace

// Takes a fresh Encoder per call, as its graph and its remembered nodes belong to a single run.
nrbf::Graph SaveCodec::toGraph(const PlayerData& data) { return Encoder().run(data); }

PlayerData SaveCodec::fromGraph(const nrbf::Graph& graph) { return Decoder(graph).run(); }

std::vector<std::uint8_t> SaveCodec::encode(const PlayerData& data) { return nrbf::Writer::write(toGraph(data)); }

// Malformed bytes make the reader throw FormatError, while a readable graph of the wrong shape
// makes the decoder throw SaveFormatError. Translating the first lets callers catch one type for
// both, with the message kept.
PlayerData SaveCodec::decode(std::span<const std::uint8_t> bytes) {
  try {
    return fromGraph(nrbf::Reader::read(bytes));
  } catch (const nrbf::FormatError& e) {
    throw SaveFormatError(e.what());
  }
}

// The smallest capacity that holds count when starting at 4 and doubling, with 0 for an empty
// list: 1 to 4 give 4, 5 gives 8, 9 gives 16, and 46 gives 64.
std::int32_t SaveCodec::listCapacity(std::size_t count) {
  if (count == 0) return 0;
  std::size_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return static_cast<std::int32_t>(capacity);
}
