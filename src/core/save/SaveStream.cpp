#include "core/save/SaveStream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/save/SaveCodec.h"
#include "core/save/SaveSchema.h"
#include "nrbf/RecordType.h"

using nrbf::BinaryType;
using nrbf::ClassInfo;
using nrbf::MemberType;
using nrbf::RecordType;

namespace {

static_assert(std::endian::native == std::endian::little, "values are copied as they lie in the stream");

constexpr std::uint8_t code(RecordType type) { return static_cast<std::uint8_t>(type); }

// The one library of the save classes gets the second id of the stream, after the root's.
constexpr std::int32_t kLibraryId = 2;
constexpr std::uint8_t kInt32 = 8;  // the format's code of Int32
// Fewest bytes a level record takes in the stream (with its list and references), and a coin.
constexpr std::size_t kLevelBytes = 32;
constexpr std::size_t kCoinBytes = 4;

void appendLengthPrefixed(std::vector<std::uint8_t>& out, std::string_view text) {
  auto length = static_cast<std::uint32_t>(text.size());
  while (length >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(length));
  out.insert(out.end(), text.begin(), text.end());
}

void appendInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  std::uint8_t bytes[4];
  std::memcpy(bytes, &value, 4);
  out.insert(out.end(), bytes, bytes + 4);
}

// What a class record holds after its object id, as the general writer writes it.
std::vector<std::uint8_t> classBody(const ClassInfo& info) {
  std::vector<std::uint8_t> out;
  appendLengthPrefixed(out, info.name);
  appendInt32(out, static_cast<std::int32_t>(info.memberNames.size()));
  for (const std::string& name : info.memberNames) appendLengthPrefixed(out, name);
  for (const MemberType& type : info.memberTypes) out.push_back(static_cast<std::uint8_t>(type.binaryType));
  for (const MemberType& type : info.memberTypes) {
    switch (type.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        out.push_back(static_cast<std::uint8_t>(type.primitive));
        break;
      case BinaryType::SystemClass:
        appendLengthPrefixed(out, type.className);
        break;
      case BinaryType::Class:
        appendLengthPrefixed(out, type.className);
        appendInt32(out, kLibraryId);
        break;
      default:
        break;
    }
  }
  if (!info.isSystemClass()) appendInt32(out, kLibraryId);
  return out;
}

// The bytes that never change from one save to the next.
struct FixedParts {
  std::vector<std::uint8_t> library, player, level, levelList, intList, upgrades, items, profile, settings, tutorials;
  std::vector<std::uint8_t> levelElement;  // the level array's element type: class LevelProgress of the library

  static const FixedParts& get() {
    static const FixedParts parts = [] {
      const SaveSchema& s = SaveSchema::get();
      FixedParts p;
      appendLengthPrefixed(p.library, SaveCodec::LIBRARY);
      p.player = classBody(*s.player);
      p.level = classBody(*s.level);
      p.levelList = classBody(*s.levelList);
      p.intList = classBody(*s.intList);
      p.upgrades = classBody(*s.upgrades);
      p.items = classBody(*s.items);
      p.profile = classBody(*s.profile);
      p.settings = classBody(*s.settings);
      p.tutorials = classBody(*s.tutorials);
      p.levelElement.push_back(static_cast<std::uint8_t>(BinaryType::Class));
      appendLengthPrefixed(p.levelElement, "LevelProgress");
      appendInt32(p.levelElement, kLibraryId);
      return p;
    }();
    return parts;
  }
};

// The objects of a save graph, by key: the fixed ones, then four per level record.
enum Key : std::size_t {
  kRoot, kLevelList, kUpgrades, kItems, kProfile, kSettings, kTutorials, kLevelArray, kLastLevel, kName, kGuid,
  kEmptyCoins, kFirstLevel
};
std::size_t levelKey(std::size_t k) { return kFirstLevel + 4 * k; }
std::size_t levelIdKey(std::size_t k) { return kFirstLevel + 4 * k + 1; }
std::size_t coinListKey(std::size_t k) { return kFirstLevel + 4 * k + 2; }
std::size_t coinArrayKey(std::size_t k) { return kFirstLevel + 4 * k + 3; }

// Object ids as the general writer (and the reference serializer) gives them: every look-up but a
// repeat of the one just before takes the next id, even for an object that has one already.
class Ids {
 public:
  explicit Ids(std::size_t levels) : ids_(levelKey(levels), 0) {}
  void addLevels(std::size_t levels) { ids_.resize(levelKey(levels), 0); }

  std::int32_t lookUp(std::size_t key, bool& isNew) {
    if (key == previous_) {
      isNew = false;
      return ids_[key];
    }
    const std::int32_t next = next_++;
    previous_ = key;
    isNew = ids_[key] == 0;
    if (isNew) ids_[key] = next;
    return ids_[key];
  }
  std::int32_t library() {
    previous_ = kNoKey;
    return next_++;
  }
  std::int32_t of(std::size_t key) const { return ids_[key]; }

 private:
  static constexpr std::size_t kNoKey = ~std::size_t{0};
  std::vector<std::int32_t> ids_;
  std::int32_t next_ = 1;
  std::size_t previous_ = kNoKey;
};

// Writes the stream into room made beforehand (SaveStream::write reckons the most it can take).
class Emitter {
 public:
  Emitter(std::uint8_t* at, std::uint8_t* limit) : at_(at), limit_(limit) {}

  static constexpr bool kReading = false;
  void byte(std::uint8_t value) {
    room(1);
    *at_++ = value;
  }
  void int32(std::int32_t value) { copy(&value, 4); }
  void bytes(const std::vector<std::uint8_t>& fixed) { copy(fixed.data(), fixed.size()); }
  void value(std::int32_t& v) { copy(&v, 4); }
  void value(float& v) { copy(&v, 4); }
  void value(bool& v) { byte(v ? 1 : 0); }
  void text(std::string& s) {
    auto length = static_cast<std::uint32_t>(s.size());
    while (length >= 0x80) {
      byte(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    byte(static_cast<std::uint8_t>(length));
    copy(s.data(), s.size());
  }
  bool present(bool hasValue) { return hasValue; }
  // The count of a list, as stored in `_size`; `ahead` bytes before it when peeked.
  std::int32_t countAhead(std::size_t count, std::size_t) { return static_cast<std::int32_t>(count); }
  void count(std::int32_t& n, std::size_t) { int32(n); }
  std::uint8_t* end() const { return at_; }

 private:
  void copy(const void* from, std::size_t n) {
    room(n);
    std::memcpy(at_, from, n);
    at_ += n;
  }
  void room(std::size_t n) const {
    if (static_cast<std::size_t>(limit_ - at_) < n) [[unlikely]] {
      throw std::logic_error("SaveStream: the room reckoned for the stream is too small");
    }
  }
  std::uint8_t* at_;
  std::uint8_t* limit_;
};

// Reads the stream, declining (by throwing Decline) at the first byte that differs from what the
// emitter would have written.
class Parser {
 public:
  struct Decline {};
  explicit Parser(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  static constexpr bool kReading = true;
  void byte(std::uint8_t expected) {
    if (u8() != expected) decline();
  }
  void int32(std::int32_t expected) {
    if (i32() != expected) decline();
  }
  void bytes(const std::vector<std::uint8_t>& fixed) {
    need(fixed.size());
    if (std::memcmp(bytes_.data() + pos_, fixed.data(), fixed.size()) != 0) decline();
    pos_ += fixed.size();
  }
  void value(std::int32_t& v) { v = i32(); }
  void value(float& v) {
    need(4);
    std::memcpy(&v, bytes_.data() + pos_, 4);
    pos_ += 4;
  }
  void value(bool& v) {
    const std::uint8_t b = u8();
    if (b > 1) decline();
    v = b == 1;
  }
  void text(std::string& s) {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      const std::uint8_t b = u8();
      // Five bytes at most, and no needless trailing zero group: the emitter's shortest form only.
      if (i == 4 && b > 0x07) decline();
      if (i > 0 && b == 0) decline();
      length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    need(length);
    s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
  }
  bool present(bool) {
    need(1);
    return bytes_[pos_] != code(RecordType::ObjectNull);
  }
  std::int32_t countAhead(std::size_t, std::size_t ahead) {
    need(ahead + 4);
    std::int32_t n;
    std::memcpy(&n, bytes_.data() + pos_ + ahead, 4);
    return n;
  }
  // A list's count, no larger than the rest of the stream can hold at `each` bytes an item.
  void count(std::int32_t& n, std::size_t each) {
    n = i32();
    if (n < 0 || static_cast<std::size_t>(n) > (bytes_.size() - pos_) / each) decline();
  }

 private:
  [[noreturn]] static void decline() { throw Decline{}; }
  void need(std::size_t n) const {
    if (n > bytes_.size() - pos_) decline();
  }
  std::uint8_t u8() {
    need(1);
    return bytes_[pos_++];
  }
  std::int32_t i32() {
    need(4);
    std::int32_t v;
    std::memcpy(&v, bytes_.data() + pos_, 4);
    pos_ += 4;
    return v;
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// The whole stream of a save, for writing and reading alike, in the general writer's order: the
// root, then the objects it refers to as they were first referred to, breadth first.
template <class IO>
class Walk {
 public:
  Walk(IO& io, PlayerData& p) : io_(io), p_(p), ids_(p.levels_progress.size()) {}

  void run() {
    const FixedParts& f = FixedParts::get();
    io_.byte(code(RecordType::SerializedStreamHeader));
    io_.int32(lookUp(kRoot));
    io_.int32(-1);
    io_.int32(1);
    io_.int32(0);
    io_.byte(code(RecordType::BinaryLibrary));
    io_.int32(ids_.library());
    io_.bytes(f.library);

    io_.byte(code(RecordType::ClassWithMembersAndTypes));
    io_.int32(ids_.of(kRoot));
    io_.bytes(f.player);
    reference(kLevelList);
    reference(kUpgrades);
    reference(kItems);
    io_.value(p_.adCount);
    io_.value(p_.adDay);
    io_.value(p_.adYear);
    io_.value(p_.startDay);
    optionalText(kLastLevel, p_.lastLevelPlayed);
    io_.value(p_.notificationShowed);
    reference(kProfile);
    reference(kSettings);
    reference(kTutorials);
    io_.value(p_.VERSION);

    // The list of level records: its item array, count and modification count.
    record(kLevelList, f.levelList, RecordType::SystemClassWithMembersAndTypes);
    reference(kLevelArray);
    std::int32_t levels = static_cast<std::int32_t>(p_.levels_progress.size());
    io_.count(levels, kLevelBytes);
    io_.int32(levels);
    if constexpr (IO::kReading) {
      p_.levels_progress.resize(static_cast<std::size_t>(levels));
      for (auto& level : p_.levels_progress) level = std::make_shared<LevelProgress>();
      ids_.addLevels(static_cast<std::size_t>(levels));
    }

    record(kUpgrades, f.upgrades);
    io_.value(p_.characterUpgrades.attackRate);
    io_.value(p_.characterUpgrades.turretLevel);
    io_.value(p_.characterUpgrades.attackDamage);
    io_.value(p_.characterUpgrades.coins);
    record(kItems, f.items);
    io_.value(p_.characterItems.units);
    record(kProfile, f.profile);
    io_.value(p_.profileData.publicResults);
    optionalText(kName, p_.profileData.playerName);
    optionalText(kGuid, p_.profileData.playerGUID);
    io_.value(p_.profileData.playerCharacterID);
    io_.value(p_.profileData.numCoins);
    io_.value(p_.profileData.xp);
    record(kSettings, f.settings);
    io_.value(p_.settingsData.showNotifications);
    io_.value(p_.settingsData.vibrate);
    io_.value(p_.settingsData.musicMuted);
    io_.value(p_.settingsData.soundMuted);
    record(kTutorials, f.tutorials);
    io_.value(p_.TutorialsData.basicTutorialCompleted);
    io_.value(p_.TutorialsData.upgradeTutorialCompleted);
    io_.value(p_.TutorialsData.loadingHintID);
    io_.value(p_.TutorialsData.loadingScreenID);

    // The level array: a general array record of class elements, null runs past the count.
    const auto count = static_cast<std::size_t>(levels);
    const std::int32_t capacity = SaveCodec::listCapacity(count);
    io_.byte(code(RecordType::BinaryArray));
    io_.int32(ids_.of(kLevelArray));
    io_.byte(0);  // single dimension
    io_.int32(1);
    io_.int32(capacity);
    io_.bytes(f.levelElement);
    for (std::size_t k = 0; k < count; ++k) reference(levelKey(k));
    nulls(capacity - levels);

    for (std::size_t k = 0; k < count; ++k) {
      LevelProgress& level = *p_.levels_progress[k];
      sameClass(levelKey(k), levelKey(0), f.level, RecordType::ClassWithMembersAndTypes);
      optionalText(levelIdKey(k), level.levelID);
      io_.value(level.result);
      io_.value(level.completed);
      io_.value(level.numStars);
      reference(coinListKey(k));
    }

    // Each level's coin list; empty ones share one empty array, as the list class does.
    std::vector<std::size_t> arrays;
    for (std::size_t k = 0; k < count; ++k) {
      std::vector<int>& coins = p_.levels_progress[k]->coinsCollected;
      sameClass(coinListKey(k), coinListKey(0), f.intList, RecordType::SystemClassWithMembersAndTypes);
      // The count follows the array's reference (a record type and an id): read it first.
      std::int32_t n = io_.countAhead(coins.size(), 5);
      const std::size_t key = n == 0 ? static_cast<std::size_t>(kEmptyCoins) : coinArrayKey(k);
      if (reference(key)) arrays.push_back(k);
      io_.count(n, kCoinBytes);
      io_.int32(n);
      if constexpr (IO::kReading) coins.resize(static_cast<std::size_t>(n));
    }
    for (const std::size_t k : arrays) {
      std::vector<int>& coins = p_.levels_progress[k]->coinsCollected;
      const std::int32_t size = SaveCodec::listCapacity(coins.size());
      io_.byte(code(RecordType::ArraySinglePrimitive));
      io_.int32(ids_.of(coins.empty() ? static_cast<std::size_t>(kEmptyCoins) : coinArrayKey(k)));
      io_.int32(size);
      io_.byte(kInt32);
      for (int& coin : coins) io_.value(coin);
      for (std::size_t i = coins.size(); i < static_cast<std::size_t>(size); ++i) io_.int32(0);
    }
    io_.byte(code(RecordType::MessageEnd));
  }

 private:
  std::int32_t lookUp(std::size_t key) {
    bool isNew = false;
    return ids_.lookUp(key, isNew);
  }

  // A member reference to the object of `key`; true when the object is met for the first time.
  bool reference(std::size_t key) {
    bool isNew = false;
    const std::int32_t id = ids_.lookUp(key, isNew);
    io_.byte(code(RecordType::MemberReference));
    io_.int32(id);
    return isNew;
  }

  // A string member, written where it is met; null when absent.
  void optionalText(std::size_t key, std::optional<std::string>& text) {
    if (!io_.present(text.has_value())) {
      if constexpr (IO::kReading) text.reset();
      io_.byte(code(RecordType::ObjectNull));
      return;
    }
    if constexpr (IO::kReading) text.emplace();
    io_.byte(code(RecordType::BinaryObjectString));
    io_.int32(lookUp(key));
    io_.text(*text);
  }

  void record(std::size_t key, const std::vector<std::uint8_t>& body,
              RecordType type = RecordType::ClassWithMembersAndTypes) {
    io_.byte(code(type));
    io_.int32(ids_.of(key));
    io_.bytes(body);
  }

  // The first object of a class carries the class; the others refer to it.
  void sameClass(std::size_t key, std::size_t first, const std::vector<std::uint8_t>& body, RecordType type) {
    if (key == first) {
      record(key, body, type);
      return;
    }
    io_.byte(code(RecordType::ClassWithId));
    io_.int32(ids_.of(key));
    io_.int32(ids_.of(first));
  }

  void nulls(std::int32_t n) {
    if (n == 1) {
      io_.byte(code(RecordType::ObjectNull));
    } else if (n > 1 && n < 256) {
      io_.byte(code(RecordType::ObjectNullMultiple256));
      io_.byte(static_cast<std::uint8_t>(n));
    } else if (n >= 256) {
      io_.byte(code(RecordType::ObjectNullMultiple));
      io_.int32(n);
    }
  }

  IO& io_;
  PlayerData& p_;
  Ids ids_;
};

}  // namespace

bool SaveStream::write(const PlayerData& data, std::vector<std::uint8_t>& out) {
  const auto& levels = data.levels_progress;
  // A record listed twice is one object written once and referred to again: the general way.
  if (levels.size() > 1) {
    std::vector<const LevelProgress*> sorted(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) sorted[i] = levels[i].get();
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
  }
  // The most the stream can take: the fixed parts, and for each string and level its records at
  // their longest (a length prefix takes five bytes at most).
  const FixedParts& f = FixedParts::get();
  std::size_t most = 256 + f.library.size() + f.player.size() + f.level.size() + f.levelList.size() + f.intList.size() +
                     f.upgrades.size() + f.items.size() + f.profile.size() + f.settings.size() + f.tutorials.size() +
                     f.levelElement.size() + 4 * static_cast<std::size_t>(SaveCodec::listCapacity(levels.size()));
  for (const auto* text : {&data.lastLevelPlayed, &data.profileData.playerName, &data.profileData.playerGUID}) {
    if (*text) most += 10 + (*text)->size();
  }
  for (const auto& level : levels) {
    most += 80 + (level->levelID ? level->levelID->size() : 0) +
            4 * static_cast<std::size_t>(SaveCodec::listCapacity(level->coinsCollected.size()));
  }
  const std::size_t start = out.size();
  out.resize(start + most);
  Emitter emitter(out.data() + start, out.data() + out.size());
  // The walk only reads the records when it writes.
  Walk<Emitter>(emitter, const_cast<PlayerData&>(data)).run();
  out.resize(static_cast<std::size_t>(emitter.end() - out.data()));
  return true;
}

std::optional<PlayerData> SaveStream::read(std::span<const std::uint8_t> bytes) {
  PlayerData data;
  Parser parser(bytes);
  try {
    Walk<Parser>(parser, data).run();
  } catch (const Parser::Decline&) {
    return std::nullopt;
  }
  return data;
}
