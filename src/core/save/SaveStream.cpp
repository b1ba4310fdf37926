#include "core/save/SaveStream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/save/SaveCodec.h"
#include "core/save/SaveFields.h"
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
constexpr std::size_t kCoinBytes = 4;   // an Int32 item of a list's array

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


// ---------------------------------------------------------------- the layout the direct way knows

// The root's fields are values, strings, records of values and strings, and one list of records
// (the levels); each level's fields are values, strings and one list of Int32 (the coins). A save
// of another shape needs its own walk here first: the asserts below say so at compile time.
template <SaveRecord Record, class Test>
constexpr std::size_t countFields(Test test) {
  std::size_t n = 0;
  forEachSaveField<Record>([&](const auto& field, std::size_t) { n += test(field) ? 1 : 0; });
  return n;
}

template <SaveRecord Record, class Test>
constexpr std::size_t firstField(Test test) {
  std::size_t found = saveFieldCount<Record>;
  forEachSaveField<Record>([&](const auto& field, std::size_t at) {
    if (found == saveFieldCount<Record> && test(field)) found = at;
  });
  return found;
}

constexpr auto isRecordList = [](const auto& field) { return SaveRecordList<SaveFieldType<decltype(field)>>; };
constexpr auto isIntList = [](const auto& field) { return SaveIntList<SaveFieldType<decltype(field)>>; };
constexpr auto isRecord = [](const auto& field) { return SaveRecord<SaveFieldType<decltype(field)>>; };
constexpr auto isValueOrText = [](const auto& field) {
  using T = SaveFieldType<decltype(field)>;
  return SavePrimitive<T> || SaveText<T>;
};

using Root = PlayerData;
static_assert(countFields<Root>(isRecordList) == 1 && countFields<Root>(isIntList) == 0);
static_assert(!anySaveField<Root>([](const auto& field, std::size_t) {
  using T = SaveFieldType<decltype(field)>;
  if constexpr (SaveRecord<T>) {
    return countFields<T>(isValueOrText) != saveFieldCount<T>;
  } else {
    return false;
  }
}), "a record of the root holds only values and strings");

constexpr auto kLevelsField = std::get<firstField<Root>(isRecordList)>(SaveFields<Root>::fields);
using LevelList = SaveFieldType<decltype(kLevelsField)>;
using Level = SaveRecordListOf<LevelList>::Record;
static_assert(countFields<Level>(isIntList) == 1 && countFields<Level>(isRecord) == 0 &&
              countFields<Level>(isRecordList) == 0);
constexpr auto kCoinsField = std::get<firstField<Level>(isIntList)>(SaveFields<Level>::fields);
using CoinList = SaveFieldType<decltype(kCoinsField)>;

// Fewest bytes a level takes in the stream: its reference in the array, a class record that refers
// to the first level's class, its fields (a string at its shortest: null) and its coin list object.
constexpr std::size_t kLevelBytes = [] {
  std::size_t n = 5 + 9;
  forEachSaveField<Level>([&](const auto& field, std::size_t) {
    using T = SaveFieldType<decltype(field)>;
    if constexpr (std::is_same_v<T, bool> || SaveText<T>) {
      n += 1;
    } else if constexpr (SavePrimitive<T>) {
      n += 4;
    } else {
      n += 5 + 9 + 5 + 4 + 4;  // the reference; the list's class record, array reference, size, version
    }
  });
  return n;
}();

// ---------------------------------------------------------------- the bytes that never change

template <SaveRecord Record>
const std::vector<std::uint8_t>& recordBody() {
  static const std::vector<std::uint8_t> body = classBody(SaveSchema::of<Record>());
  return body;
}

template <class List>
const std::vector<std::uint8_t>& listBody() {
  static const std::vector<std::uint8_t> body = classBody(SaveSchema::listOf<List>());
  return body;
}

const std::vector<std::uint8_t>& libraryName() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::vector<std::uint8_t> out;
    appendLengthPrefixed(out, SaveCodec::LIBRARY);
    return out;
  }();
  return bytes;
}

// The level array's element type: the level class of the library.
const std::vector<std::uint8_t>& levelElement() {
  static const std::vector<std::uint8_t> bytes = [] {
    const MemberType type = SaveSchema::elementType<LevelList>();
    std::vector<std::uint8_t> out{static_cast<std::uint8_t>(type.binaryType)};
    appendLengthPrefixed(out, type.className);
    appendInt32(out, kLibraryId);
    return out;
  }();
  return bytes;
}

// ---------------------------------------------------------------- object ids

// The objects of a save graph, by key: the root, each record or list the root refers to (by the
// field's position), the level array, the shared empty coin array, then three per level.
constexpr std::size_t kRoot = 0;
constexpr std::size_t fieldKey(std::size_t position) { return 1 + position; }
constexpr std::size_t kLevelArray = fieldKey(saveFieldCount<Root>);
constexpr std::size_t kEmptyCoins = kLevelArray + 1;
constexpr std::size_t kFirstLevel = kEmptyCoins + 1;
std::size_t levelKey(std::size_t k) { return kFirstLevel + 3 * k; }
std::size_t coinListKey(std::size_t k) { return kFirstLevel + 3 * k + 1; }
std::size_t coinArrayKey(std::size_t k) { return kFirstLevel + 3 * k + 2; }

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
  // The id of an object met only once (the library, a string): the next one.
  std::int32_t fresh() {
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
  Walk(IO& io, Root& p) : io_(io), p_(p), ids_((p.*kLevelsField.member).size()) {}

  void run() {
    io_.byte(code(RecordType::SerializedStreamHeader));
    io_.int32(lookUp(kRoot));
    io_.int32(-1);
    io_.int32(1);
    io_.int32(0);
    io_.byte(code(RecordType::BinaryLibrary));
    io_.int32(ids_.fresh());
    io_.bytes(libraryName());

    io_.byte(code(RecordType::ClassWithMembersAndTypes));
    io_.int32(ids_.of(kRoot));
    io_.bytes(recordBody<Root>());
    members(p_, [](std::size_t at) { return fieldKey(at); });

    // The records and the list the root refers to, in its order.
    LevelList& levelList = p_.*kLevelsField.member;
    std::int32_t levels = 0;
    forEachSaveField<Root>([&](const auto& field, std::size_t at) {
      using T = SaveFieldType<decltype(field)>;
      if constexpr (SaveRecord<T>) {
        record(fieldKey(at), recordBody<T>());
        members(p_.*field.member, [](std::size_t) { return kRoot; });  // values and strings only
      } else if constexpr (SaveRecordList<T>) {
        // The list of level records: its item array, count and modification count.
        record(fieldKey(at), listBody<T>(), RecordType::SystemClassWithMembersAndTypes);
        reference(kLevelArray);
        levels = static_cast<std::int32_t>(levelList.size());
        io_.count(levels, kLevelBytes);
        io_.int32(levels);
        if constexpr (IO::kReading) {
          levelList.resize(static_cast<std::size_t>(levels));
          for (auto& level : levelList) level = std::make_shared<Level>();
          ids_.addLevels(static_cast<std::size_t>(levels));
        }
      }
    });

    // The level array: a general array record of class elements, null runs past the count.
    const auto count = static_cast<std::size_t>(levels);
    const std::int32_t capacity = SaveCodec::listCapacity(count);
    io_.byte(code(RecordType::BinaryArray));
    io_.int32(ids_.of(kLevelArray));
    io_.byte(0);  // single dimension
    io_.int32(1);
    io_.int32(capacity);
    io_.bytes(levelElement());
    for (std::size_t k = 0; k < count; ++k) reference(levelKey(k));
    nulls(capacity - levels);

    const std::vector<std::uint8_t>& levelBody = recordBody<Level>();
    for (std::size_t k = 0; k < count; ++k) {
      sameClass(levelKey(k), levelKey(0), levelBody, RecordType::ClassWithMembersAndTypes);
      members(*levelList[k], [k](std::size_t) { return coinListKey(k); });
    }

    // Each level's coin list; empty ones share one empty array, as the list class does.
    std::vector<std::size_t> arrays;
    const std::vector<std::uint8_t>& coinListBody = listBody<CoinList>();
    for (std::size_t k = 0; k < count; ++k) {
      CoinList& coins = (*levelList[k]).*kCoinsField.member;
      sameClass(coinListKey(k), coinListKey(0), coinListBody, RecordType::SystemClassWithMembersAndTypes);
      // The count follows the array's reference (a record type and an id): read it first.
      std::int32_t n = io_.countAhead(coins.size(), 5);
      const std::size_t key = n == 0 ? kEmptyCoins : coinArrayKey(k);
      if (reference(key)) arrays.push_back(k);
      io_.count(n, kCoinBytes);
      io_.int32(n);
      if constexpr (IO::kReading) coins.resize(static_cast<std::size_t>(n));
    }
    for (const std::size_t k : arrays) {
      CoinList& coins = (*levelList[k]).*kCoinsField.member;
      const std::int32_t size = SaveCodec::listCapacity(coins.size());
      io_.byte(code(RecordType::ArraySinglePrimitive));
      io_.int32(ids_.of(coins.empty() ? kEmptyCoins : coinArrayKey(k)));
      io_.int32(size);
      io_.byte(kInt32);
      for (int& coin : coins) io_.value(coin);
      for (std::size_t i = coins.size(); i < static_cast<std::size_t>(size); ++i) io_.int32(0);
    }
    io_.byte(code(RecordType::MessageEnd));
  }

 private:
  // The members of a record's class record, in field order: values as they are, strings where
  // they are met, a reference (to the object keyOf(position) names) for a record or a list.
  template <SaveRecord Record, class KeyOf>
  void members(Record& record, KeyOf keyOf) {
    forEachSaveField<Record>([&](const auto& field, std::size_t at) {
      using T = SaveFieldType<decltype(field)>;
      if constexpr (SavePrimitive<T>) {
        io_.value(record.*field.member);
      } else if constexpr (SaveText<T>) {
        optionalText(record.*field.member);
      } else {
        reference(keyOf(at));
      }
    });
  }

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
  void optionalText(std::optional<std::string>& text) {
    if (!io_.present(text.has_value())) {
      if constexpr (IO::kReading) text.reset();
      io_.byte(code(RecordType::ObjectNull));
      return;
    }
    if constexpr (IO::kReading) text.emplace();
    io_.byte(code(RecordType::BinaryObjectString));
    io_.int32(ids_.fresh());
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
  Root& p_;
  Ids ids_;
};

// The most bytes the record and what it holds can take in the stream, beyond the class bodies: a
// length prefix takes five bytes at most, a reference or a null run five.
template <SaveRecord Record>
std::size_t mostBytes(const Record& record) {
  std::size_t n = 16;  // the record's type and id, or its class reference; a reference to it
  forEachSaveField<Record>([&](const auto& field, std::size_t) {
    using T = SaveFieldType<decltype(field)>;
    const T& v = record.*field.member;
    if constexpr (SavePrimitive<T>) {
      n += 4;
    } else if constexpr (SaveText<T>) {
      n += 10 + (v ? v->size() : 0);
    } else if constexpr (SaveRecord<T>) {
      n += mostBytes(v);
    } else if constexpr (SaveIntList<T>) {
      n += 48 + 4 * static_cast<std::size_t>(SaveCodec::listCapacity(v.size()));
    } else {
      n += 48 + 5 * v.size();
      for (const auto& item : v) n += mostBytes(*item);
    }
  });
  return n;
}

}  // namespace

bool SaveStream::write(const PlayerData& data, std::vector<std::uint8_t>& out) {
  const LevelList& levels = data.*kLevelsField.member;
  // A record listed twice is one object written once and referred to again: the general way.
  if (levels.size() > 1) {
    std::vector<const Level*> sorted(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) sorted[i] = levels[i].get();
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
  }
  // The most the stream can take: the header and the fixed parts, then the records at their longest.
  std::size_t most = 256 + libraryName().size() + levelElement().size() + listBody<LevelList>().size() +
                     listBody<CoinList>().size() + mostBytes(data);
  forEachSaveRecord<Root>([&]<class Record>(std::type_identity<Record>) { most += recordBody<Record>().size(); });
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
