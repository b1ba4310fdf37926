#include "core/save/SaveCodec.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "core/save/SaveFields.h"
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
    graph_.nodes.reserve(16 + 4 * data.levels_progress.size());
    graph_.root = graph_.add(ClassObject{});
    ClassObject root{&SaveSchema::of<PlayerData>(), values(data)};
    *graph_.classAt(graph_.root) = std::move(root);
    return std::move(graph_);
  }

 private:
  // The record's member values in field order; the objects they refer to are added first.
  template <SaveRecord Record>
  ValueList values(const Record& record) {
    ValueList list;
    list.reserve(saveFieldCount<Record>);
    forEachSaveField<Record>([&](const auto& field, std::size_t) { list.emplace_back(value(record.*field.member)); });
    return list;
  }

  template <class T>
  Value value(const T& v) {
    if constexpr (std::is_same_v<T, int>) {
      return Primitive::int32(v);
    } else if constexpr (std::is_same_v<T, float>) {
      return Primitive::single(v);
    } else if constexpr (std::is_same_v<T, bool>) {
      return Primitive::boolean(v);
    } else if constexpr (SaveText<T>) {
      if (!v) return std::monostate{};
      return graph_.emplace(nrbf::StringObject{*v});
    } else if constexpr (SaveRecord<T>) {
      ValueList members = values(v);
      return graph_.emplace(ClassObject{&SaveSchema::of<T>(), std::move(members)});
    } else if constexpr (SaveIntList<T>) {
      std::vector<Value> items;
      items.reserve(static_cast<std::size_t>(SaveCodec::listCapacity(v.size())));
      for (const int item : v) items.emplace_back(Primitive::int32(item));
      return list<T>(std::move(items), v.size());
    } else {
      static_assert(SaveRecordList<T>);
      return recordList(v);
    }
  }

  // A list object around an item array of the list's capacity; every empty list of one element
  // type shares one empty array.
  template <class List>
  NodeRef list(std::vector<Value> items, std::size_t count) {
    static const MemberType elementType = SaveSchema::elementType<List>();
    const ClassInfo* info = &SaveSchema::listOf<List>();
    NodeRef array;
    const auto shared =
        std::find_if(emptyArrays_.begin(), emptyArrays_.end(), [&](const auto& e) { return e.first == info; });
    if (count == 0 && shared != emptyArrays_.end()) {
      array = shared->second;
    } else {
      items.resize(static_cast<std::size_t>(SaveCodec::listCapacity(count)),
                   elementType.binaryType == nrbf::BinaryType::Primitive ? Value{Primitive::int32(0)} : Value{});
      array = graph_.emplace(ArrayObject::single(elementType, std::move(items)));
      if (count == 0) emptyArrays_.emplace_back(info, array);
    }
    const auto size = Primitive::int32(static_cast<int>(count));
    return graph_.emplace(ClassObject{info, {array, size, size}});
  }

  template <SaveRecord Record>
  NodeRef recordList(const std::vector<std::shared_ptr<Record>>& records) {
    std::vector<const Record*> sorted;
    sorted.reserve(records.size());
    for (const auto& record : records) sorted.push_back(record.get());
    std::sort(sorted.begin(), sorted.end());
    // A record listed twice stays one object, as it is in memory (never the case in the game's
    // own saves, so the map is only made when a repeat is there).
    const bool repeats = std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
    std::vector<Value> items;
    items.reserve(static_cast<std::size_t>(SaveCodec::listCapacity(records.size())));
    for (const auto& record : records) {
      if (repeats) {
        const auto found = recordNodes_.find(record.get());
        if (found != recordNodes_.end()) {
          items.emplace_back(found->second);
          continue;
        }
      }
      const Value node = value(*record);
      if (repeats) recordNodes_.emplace(record.get(), std::get<NodeRef>(node));
      items.push_back(node);
    }
    return list<std::vector<std::shared_ptr<Record>>>(std::move(items), records.size());
  }

  Graph graph_;
  std::vector<std::pair<const ClassInfo*, NodeRef>> emptyArrays_;  // per list class
  std::unordered_map<const void*, NodeRef> recordNodes_;
};

// ---------------------------------------------------------------- values to records

class Decoder {
 public:
  explicit Decoder(const Graph& graph) : graph_(graph), records_(graph.nodes.size()) {}

  PlayerData run() {
    const ClassObject* root = graph_.classAt(graph_.root);
    if (!root) fail("the root is not a class object");
    const std::string_view rootName = SaveFields<PlayerData>::className;
    if (root->info->name != rootName) fail("the root is " + root->info->name + ", not " + std::string(rootName));
    PlayerData data;
    read(*root, data);
    return data;
  }

 private:
  [[noreturn, gnu::noinline]] static void fail(const std::string& what) { throw SaveFormatError(what); }

  // Each field from its member; a null sub-record keeps the new record's values, a null list is empty.
  template <SaveRecord Record>
  void read(const ClassObject& object, Record& out) {
    forEachSaveField<Record>([&](const auto& field, std::size_t at) {
      using T = SaveFieldType<decltype(field)>;
      T& to = out.*field.member;
      if constexpr (std::is_same_v<T, int>) {
        to = primitive(object, at, field.name, PrimitiveType::Int32).asInt32();
      } else if constexpr (std::is_same_v<T, float>) {
        to = primitive(object, at, field.name, PrimitiveType::Single).asSingle();
      } else if constexpr (std::is_same_v<T, bool>) {
        to = primitive(object, at, field.name, PrimitiveType::Boolean).asBool();
      } else if constexpr (SaveText<T>) {
        to = text(object, at, field.name);
      } else if constexpr (SaveRecord<T>) {
        if (const ClassObject* c = record(member(object, at, field.name), SaveFields<T>::className)) read(*c, to);
      } else if constexpr (SaveIntList<T>) {
        for (const Value& item : listItems(member(object, at, field.name), field.name)) {
          const Primitive* p = std::get_if<Primitive>(&item);
          if (!p || p->type() != PrimitiveType::Int32) {
            fail(std::string(field.name) + " holds an item that is not an Int32");
          }
          to.push_back(p->asInt32());
        }
      } else {
        static_assert(SaveRecordList<T>);
        readRecordList(member(object, at, field.name), field.name, to);
      }
    });
  }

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
      inOrder = SaveSchema::inOurOrder(info);
      ordered_.emplace_back(&info, inOrder);
    }
    lastInfo_[1] = lastInfo_[0];
    lastInOrder_[1] = lastInOrder_[0];
    lastInfo_[0] = &info;
    lastInOrder_[0] = inOrder;
    return inOrder;
  }

  // The record a member links to, nullptr for null; anything else is an error. `className` is a
  // record's own name from its description, so that a class already found to carry it is known by
  // the two addresses.
  const ClassObject* record(const Value& value, std::string_view className) {
    if (std::holds_alternative<std::monostate>(value)) return nullptr;
    const ClassObject* object = graph_.classOf(value);
    // The class seen last under the same name needs no second look.
    if (object && object->info == lastRecord_ && className.data() == lastRecordName_) return object;
    if (!object || object->info->name != className) {
      fail("a member that should hold a " + std::string(className) + " holds something else");
    }
    lastRecord_ = object->info;
    lastRecordName_ = className.data();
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

  std::optional<std::string> text(const ClassObject& object, std::size_t position, std::string_view name) {
    const Value& value = member(object, position, name);
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    const nrbf::StringObject* s = graph_.stringOf(value);
    if (!s) fail(object.info->name + "." + std::string(name) + " is not a string");
    return s->value;
  }

  // The items [0, _size) of a generic list object; an empty span for null.
  std::span<const Value> listItems(const Value& value, std::string_view what) {
    if (std::holds_alternative<std::monostate>(value)) return {};
    const ClassObject* list = graph_.classOf(value);
    if (!list || (list->info != lastList_ && list->info->name.compare(0, kListClass.size(), kListClass) != 0)) {
      fail(std::string(what) + " is not a list");
    }
    lastList_ = list->info;
    const ArrayObject* items = graph_.arrayOf(member(*list, 0, "_items"));
    if (!items) fail(std::string(what) + "._items is not an array");
    const int size = primitive(*list, 1, "_size", PrimitiveType::Int32).asInt32();
    if (size < 0 || static_cast<std::size_t>(size) > items->items.size()) {
      fail(std::string(what) + " claims " + std::to_string(size) + " items in an array of " +
           std::to_string(items->items.size()));
    }
    return std::span(items->items).first(static_cast<std::size_t>(size));
  }

  // A record listed twice is read once and shared, as it was in memory. Each node holds one
  // class, checked against the record's name, and each record has its own name, so a node's
  // record is of one type.
  template <SaveRecord Record>
  void readRecordList(const Value& value, std::string_view what, std::vector<std::shared_ptr<Record>>& out) {
    const std::span<const Value> items = listItems(value, what);
    out.reserve(items.size());
    for (const Value& item : items) {
      const auto* ref = std::get_if<NodeRef>(&item);
      if (!ref) fail(std::string(what) + " holds a null or non-record item");
      const ClassObject* object = record(item, SaveFields<Record>::className);
      std::shared_ptr<void>& slot = records_[ref->index];
      if (!slot) {
        auto fresh = std::make_shared<Record>();
        slot = fresh;
        read(*object, *fresh);
      }
      out.push_back(std::static_pointer_cast<Record>(slot));
    }
  }

  const Graph& graph_;
  std::vector<std::shared_ptr<void>> records_;  // per node, so a record listed twice stays one
  std::vector<std::pair<const ClassInfo*, bool>> ordered_;
  const ClassInfo* lastInfo_[2] = {nullptr, nullptr};
  bool lastInOrder_[2] = {false, false};
  const ClassInfo* lastList_ = nullptr;
  const ClassInfo* lastRecord_ = nullptr;
  const char* lastRecordName_ = nullptr;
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
