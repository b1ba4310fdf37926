/*
 * Turns a byte stream into a Graph in one forward pass. run() checks the header and takes records
 * up to the end marker; readObject() handles each object record, and readValue() calls back into
 * it for objects nested in members or items. Object ids become node indices on first mention, so
 * references may point forward, and ids still undefined at the end are refused. Libraries and
 * class descriptions, in contrast, must come before their use. Memory is charged to a budget along
 * the way, and malformed input or an exceeded limit ends the read with FormatError.
 */
#include "nrbf/Reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <string>

#include "nrbf/ClassCache.h"
#include "nrbf/FormatError.h"
#include "nrbf/IdTable.h"
#include "nrbf/RecordType.h"

namespace nrbf {

namespace {

// A value read where a record is expected; nullRun > 0 for a run of that many nulls.
struct ValueRecord {
  // For a null run this is std::monostate, so a run of one can be stored like an ordinary value.
  Value value;
  std::uint32_t nullRun = 0;
};

// The state of a single read: run() moves the graph out, so an instance serves once. It refers to
// the input bytes and the limits without copying them, and both must outlive it.
class StreamReader {
 public:
  // The id table grows with the input up to 1 << 20 entries: 8000 bytes give 8000 / 8 + 16 = 1016
  // entries, which serve ids 1 to 1015.
  StreamReader(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
      : bytes_(bytes),
        limits_(limits),
        budget_(limits.memoryAllowance + limits.memoryPerInputByte * bytes.size()),
        denseIndex_(std::min<std::size_t>(bytes.size() / 8 + 16, 1 << 20), kNone) {
    // The id table itself counts against the budget, before anything has been read.
    charge(denseIndex_.size() * sizeof(std::uint32_t), 0);
    // Every object takes at least five bytes of the stream; saves average some twenty.
    graph_.nodes.reserve(std::min(bytes.size() / 20, budget_ / (2 * sizeof(Node))));
    graph_.classInfos.reserve(16);
  }

  Graph run() {
    if (u8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      fail("stream does not start with a header record", 0);
    }
    const std::int32_t rootId = i32();
    i32();  // header id: unused by graphs
    const std::int32_t major = i32();
    const std::int32_t minor = i32();
    if (major != 1 || minor != 0) fail("unsupported format version " + std::to_string(major) + "." +
                                       std::to_string(minor));
    // The root is named before its record arrives, so this makes an empty node, index 0, for that
    // record to fill.
    graph_.root = NodeRef{indexFor(rootId)};

    for (;;) {
      const std::size_t at = pos_;
      const std::uint8_t type = u8();
      // Reading stops here; bytes after the end marker are not looked at.
      if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
      if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
        readLibrary();
      } else if (isObjectRecord(type)) {
        readObject(type, at, 0);
      } else {
        fail("unexpected record " + std::to_string(type) + " between objects", at);
      }
    }

    // A node that is still empty was mentioned by a reference, or as the root, but no record
    // defined it.
    for (std::size_t index = 0; index < graph_.nodes.size(); ++index) {
      if (std::holds_alternative<std::monostate>(graph_.nodes[index])) {
        fail("reference to object " + std::to_string(idOf(static_cast<std::uint32_t>(index))) +
                 ", which the stream never defines",
             pos_);
      }
    }
    // A member is not moved implicitly on return; without std::move the whole graph would be
    // copied.
    return std::move(graph_);
  }

 private:
  // The two class records without member types count as objects here, so that readObject() can
  // refuse them with a message of their own.
  static bool isObjectRecord(std::uint8_t type) {
    switch (static_cast<RecordType>(type)) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return true;
      default:
        return false;
    }
  }

  // Reads the object record whose type byte (at `at`) was just consumed, and defines its id.
  NodeRef readObject(std::uint8_t type, std::size_t at, std::size_t depth) {
    // Nested objects recurse through readValue() back to here, so this limit also bounds the use
    // of the call stack. Records between objects start at depth 0.
    if (depth > limits_.maxDepth) fail("records nested deeper than " + std::to_string(limits_.maxDepth), at);
    switch (static_cast<RecordType>(type)) {
      case RecordType::ClassWithId: {
        const std::int32_t id = i32();
        const std::int32_t metadataId = i32();
        // The metadata id is the object id of an earlier record that carried a full description.
        const ClassInfo* info = classFor(metadataId);
        if (!info) {
          fail("class record refers to class metadata " + std::to_string(metadataId) +
                   " that no earlier record defines",
               at);
        }
        return readClassValues(id, info, at, depth);
      }
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: {
        const std::int32_t id = i32();
        const bool user = type == static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes);
        // On a hit pos_ has moved past the description, library id included, and the member values
        // come next. On a miss it still stands at the class name, where the full parse begins.
        if (std::shared_ptr<const ClassInfo> known = classCache_.find(bytes_, pos_, user, libraries_)) {
          // The graph takes its own share, so the description survives the replacement of its
          // cache slot.
          const ClassInfo* kept = graph_.adopt(std::move(known));
          if (!classes_.add(id, kept)) fail("object id " + std::to_string(id) + " defined twice", at);
          return readClassValues(id, kept, at, depth);
        }
        auto info = std::make_shared<ClassInfo>();
        info->name = lengthPrefixed();
        const std::int32_t count = i32();
        // Each member name takes at least its length byte, so a count above the bytes left is
        // refused before memory is reserved for it.
        if (count < 0 || static_cast<std::size_t>(count) > remaining()) {
          fail("class " + info->name + " claims " + std::to_string(count) + " members", at);
        }
        charge(static_cast<std::size_t>(count) * (sizeof(std::string) + sizeof(MemberType)), at);
        info->memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) info->memberNames.push_back(lengthPrefixed());
        // All the members' binary types come first, then the extra information of each.
        info->memberTypes.resize(static_cast<std::size_t>(count));
        for (MemberType& memberType : info->memberTypes) {
          // The code is parked here unchecked; typeInfo() checks it in the next loop.
          memberType.binaryType = static_cast<BinaryType>(u8());
        }
        // For a Primitive member followed by a String member the codes 0 and 1 come first, then
        // one byte for the primitive's kind; the String adds nothing.
        for (MemberType& memberType : info->memberTypes) {
          memberType = typeInfo(static_cast<std::uint8_t>(memberType.binaryType));
        }
        if (type == static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes)) {
          info->library = libraryName(i32());
        }
        // Must come before the move below empties `info`, and only after the whole description has
        // parsed, so that the cache holds no partial one.
        classCache_.remember(info);
        const ClassInfo* kept = graph_.adopt(std::move(info));
        if (!classes_.add(id, kept)) fail("object id " + std::to_string(id) + " defined twice", at);
        return readClassValues(id, kept, at, depth);
      }
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
        fail("class record without member types cannot be read", at);
      case RecordType::BinaryObjectString: {
        const std::int32_t id = i32();
        return define(id, StringObject{lengthPrefixed()}, at);
      }
      case RecordType::ArraySinglePrimitive: {
        const std::int32_t id = i32();
        const std::int32_t length = arrayLength(at);
        const std::uint8_t code = u8();
        // Checked before the code is used as an enum, because rawPrimitive() relies on a valid
        // kind.
        if (!isValuePrimitive(code)) fail("array of invalid primitive type " + std::to_string(code), at);
        ArrayObject array;
        array.lengths = {length};
        array.elementType = MemberType::ofPrimitive(static_cast<PrimitiveType>(code));
        readItems(array, static_cast<std::size_t>(length), at, depth);
        return define(id, std::move(array), at);
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        const std::int32_t id = i32();
        const std::int32_t length = arrayLength(at);
        ArrayObject array;
        array.lengths = {length};
        // The compact records do not store an element type; the record type implies it.
        array.elementType = type == static_cast<std::uint8_t>(RecordType::ArraySingleString)
                                ? MemberType::string()
                                : MemberType::object();
        readItems(array, static_cast<std::size_t>(length), at, depth);
        // An item may refer to the array that holds it. That reference has made an empty node for
        // the id by now, and define() fills this node.
        return define(id, std::move(array), at);
      }
      case RecordType::BinaryArray:
        return readBinaryArray(at, depth);
      default:
        fail("record " + std::to_string(type) + " is not an object", at);
    }
  }

  // The object is placed in its node first and filled there; nested records may add nodes (and move
  // the node vector), so the object is looked up again after each.
  NodeRef readClassValues(std::int32_t id, const ClassInfo* info, std::size_t at, std::size_t depth) {
    // The id is taken before the members are read, so a member may refer back to this object,
    // while a nested record that reuses the id is refused.
    const std::uint32_t index = slotFor(id, at);
    // This reference is good only until a nested value is read, hence the fresh lookups in the
    // loop.
    ClassObject& object = graph_.nodes[index].emplace<ClassObject>();
    object.info = info;
    if (info->memberTypes.size() > ValueList::kInline) charge(info->memberTypes.size() * sizeof(Value), at);
    object.values.reserve(info->memberTypes.size());
    for (const MemberType& type : info->memberTypes) {
      if (type.binaryType == BinaryType::Primitive) {
        // Primitive members lie in the stream as raw values, with no record type in front.
        const Primitive value = rawPrimitive(type.primitive);
        std::get<ClassObject>(graph_.nodes[index]).values.push_back(value);
        continue;
      }
      const std::size_t memberAt = pos_;
      const ValueRecord value = readValue(depth);
      // A single null reports a run of 1 and fills one member. A longer run would cover several
      // members, which is accepted in arrays only.
      if (value.nullRun > 1) fail("null run inside a class record", memberAt);
      std::get<ClassObject>(graph_.nodes[index]).values.push_back(value.value);
    }
    return NodeRef{index};
  }

  NodeRef readBinaryArray(std::size_t at, std::size_t depth) {
    const std::int32_t id = i32();
    const std::uint8_t shape = u8();
    if (shape > static_cast<std::uint8_t>(ArrayShape::RectangularOffset)) {
      fail("unknown array shape " + std::to_string(shape), at);
    }
    const std::int32_t rank = i32();
    if (rank < 1 || rank > 32) fail("array of rank " + std::to_string(rank), at);
    ArrayObject array;
    array.shape = static_cast<ArrayShape>(shape);
    // A new ArrayObject starts with one length of 0, which must go before the real ones are added.
    array.lengths.clear();
    std::size_t count = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
      const std::int32_t length = arrayLength(at);
      array.lengths.push_back(length);
      // Lengths 3 and 4 take the count from 1 to 3 to 12. Capping it at one past the limit after
      // every dimension holds the product down, and readItems() still refuses the capped value. A
      // length of 0 makes the count 0 whatever the other dimensions are.
      count = length == 0 ? 0 : std::min<std::size_t>(count * static_cast<std::size_t>(length), limits_.maxArrayItems + 1);
    }
    const bool offset = array.shape == ArrayShape::SingleOffset || array.shape == ArrayShape::JaggedOffset ||
                        array.shape == ArrayShape::RectangularOffset;
    if (offset) {
      // The lower bounds follow after all the lengths, one for each dimension.
      for (std::int32_t i = 0; i < rank; ++i) array.lowerBounds.push_back(i32());
    }
    array.elementType = typeInfo(u8());
    readItems(array, count, at, depth);
    return define(id, std::move(array), at);
  }

  void readItems(ArrayObject& array, std::size_t count, std::size_t at, std::size_t depth) {
    // The limit covers all arrays of the stream together: with a limit of 100 and 90 items read,
    // an array of 11 is refused. itemsRead_ stays within the limit, so the subtraction cannot
    // wrap.
    if (count > limits_.maxArrayItems - itemsRead_) {
      fail("arrays hold more than " + std::to_string(limits_.maxArrayItems) + " items", at);
    }
    itemsRead_ += count;
    // Charged before anything is reserved. The ArrayObject is added because it is boxed, outside
    // the node table.
    charge(count * sizeof(Value) + sizeof(ArrayObject), at);
    const MemberType& type = array.elementType;
    if (type.binaryType == BinaryType::Primitive) {
      const int size = fixedSize(type.primitive);
      // Every item takes at least one byte, so a length beyond the input is refused before allocating.
      if (count > remaining() / static_cast<std::size_t>(size > 0 ? size : 1)) {
        fail("array of " + std::to_string(count) + " items runs past the end of the stream", at);
      }
      array.items.reserve(count);
      for (std::size_t i = 0; i < count; ++i) array.items.emplace_back(rawPrimitive(type.primitive));
      return;
    }
    // A null run lets a few bytes stand for many items, so count may rightly exceed the bytes
    // left. Reserving no more than those bytes keeps a large claim from allocating at once.
    array.items.reserve(std::min(count, remaining()));
    while (array.items.size() < count) {
      const std::size_t itemAt = pos_;
      ValueRecord value = readValue(depth);
      // With 5 of 8 items read, a run of 3 just fits and a run of 4 is refused.
      if (value.nullRun > count - array.items.size()) fail("null run past the end of its array", itemAt);
      if (value.nullRun > 0) {
        array.items.resize(array.items.size() + value.nullRun);
      } else {
        array.items.push_back(std::move(value.value));
      }
    }
  }

  // A record standing for a value: library records before it are taken in passing.
  ValueRecord readValue(std::size_t depth) {
    for (;;) {
      const std::size_t at = pos_;
      const std::uint8_t type = u8();
      switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary:
          readLibrary();
          continue;
        case RecordType::MemberReference:
          // The id may still be undefined; indexFor() then makes an empty node that a later record
          // has to fill.
          return {NodeRef{indexFor(i32())}, 0};
        case RecordType::ObjectNull:
          return {std::monostate{}, 1};
        case RecordType::ObjectNullMultiple256:
          return {std::monostate{}, nullRun(u8(), at)};
        case RecordType::ObjectNullMultiple: {
          const std::int32_t n = i32();
          // The count is signed on the wire, so zero and negative runs are refused before the
          // conversion to unsigned.
          if (n < 1) fail("null run of " + std::to_string(n), at);
          return {std::monostate{}, static_cast<std::uint32_t>(n)};
        }
        case RecordType::MemberPrimitiveTyped: {
          const std::uint8_t code = u8();
          if (!isValuePrimitive(code)) fail("boxed value of invalid type " + std::to_string(code), at);
          return {rawPrimitive(static_cast<PrimitiveType>(code)), 0};
        }
        default:
          if (!isObjectRecord(type)) fail("unexpected record " + std::to_string(type) + " for a value", at);
          // The nested object is read completely here, and its value is a link to its node.
          return {readObject(type, at, depth + 1), 0};
      }
    }
  }

  // A run of 0 is refused because nullRun 0 marks an ordinary value, for which readItems() would
  // append an item.
  std::uint32_t nullRun(std::uint8_t n, std::size_t at) {
    if (n < 1) fail("null run of 0", at);
    return n;
  }

  // Takes a binary type code that was already consumed and reads the details that follow it: a
  // primitive kind, a class name, or a class name and a library id. The other kinds have none.
  MemberType typeInfo(std::uint8_t code) {
    const std::size_t at = pos_ - 1;
    if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      fail("unknown member type " + std::to_string(code), at);
    }
    MemberType type;
    type.binaryType = static_cast<BinaryType>(code);
    switch (type.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        const std::uint8_t primitive = u8();
        if (!isValuePrimitive(primitive)) fail("invalid primitive type " + std::to_string(primitive), pos_ - 1);
        type.primitive = static_cast<PrimitiveType>(primitive);
        break;
      }
      case BinaryType::SystemClass:
        type.className = lengthPrefixed();
        break;
      case BinaryType::Class:
        type.className = lengthPrefixed();
        type.library = libraryName(i32());
        break;
      default:
        break;
    }
    return type;
  }

  // Objects of one class mostly follow one another, so the last answer is tried first.
  const ClassInfo* classFor(std::int32_t id) {
    // classes_ refuses a second definition of an id, so the remembered answer cannot go stale.
    // Testing lastClass_ first keeps the initial lastClassId_ of 0 from matching a real id 0.
    if (lastClass_ && id == lastClassId_) return lastClass_;
    const ClassInfo* const* found = classes_.find(id);
    if (!found) return nullptr;
    lastClass_ = *found;
    lastClassId_ = id;
    return lastClass_;
  }

  void readLibrary() {
    // The type byte was just consumed, so the record starts one byte back.
    const std::size_t at = pos_ - 1;
    const std::int32_t id = i32();
    if (!libraries_.add(id, lengthPrefixed())) fail("library id " + std::to_string(id) + " defined twice", at);
  }

  const std::string& libraryName(std::int32_t id) {
    if (const std::string* name = libraries_.find(id)) return *name;
    // The caller has just read the four bytes of the id, so the error points at their start.
    fail("reference to library " + std::to_string(id) + " that no earlier record defines", pos_ - 4);
  }

  std::int32_t arrayLength(std::size_t at) {
    const std::int32_t length = i32();
    if (length < 0) fail("array of negative length " + std::to_string(length), at);
    return length;
  }

  // The kind must have passed isValuePrimitive(). For Null or String fixedSize() gives 0, so
  // need() would check nothing while the default case below still copied 8 bytes.
  Primitive rawPrimitive(PrimitiveType type) {
    switch (type) {
      case PrimitiveType::Char:
        return Primitive::ofBits(type, utf8Char());
      case PrimitiveType::Decimal: {
        const std::size_t at = pos_;
        const auto value = Primitive::decimal(lengthPrefixed());
        if (!value) fail("invalid Decimal", at);
        return *value;
      }
      default: {
        const auto size = static_cast<std::size_t>(fixedSize(type));
        need(size);
        // Starting from zero matters, since the shorter copies fill only the low bytes. Signed
        // values are not extended: an Int16 of -1 is kept as 0xFFFF.
        std::uint64_t bits = 0;
        static_assert(std::endian::native == std::endian::little, "values are copied as they lie in the stream");
        switch (size) {
          case 1: bits = bytes_[pos_]; break;
          case 2: std::memcpy(&bits, bytes_.data() + pos_, 2); break;
          case 4: std::memcpy(&bits, bytes_.data() + pos_, 4); break;
          default: std::memcpy(&bits, bytes_.data() + pos_, 8); break;
        }
        pos_ += size;
        return Primitive::ofBits(type, bits);
      }
    }
  }

  // Decodes one UTF-8 character to its code point. For the bytes C3 A9 the lead leaves 3 with one
  // byte to follow, and 3 << 6 | 0x29 gives 0xE9.
  std::uint32_t utf8Char() {
    const std::size_t at = pos_;
    const std::uint8_t lead = u8();
    int extra = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      code = lead & 0x07;
    } else {
      fail("invalid UTF-8 in a Char", at);
    }
    for (int i = 0; i < extra; ++i) {
      const std::uint8_t next = u8();
      // Continuation bytes have 10 as their top two bits; the lower six are appended to the code.
      if ((next & 0xC0) != 0x80) fail("invalid UTF-8 in a Char", at);
      code = (code << 6) | (next & 0x3F);
    }
    return code;
  }

  // Reads a string behind its length, which is stored seven bits to a byte, lowest first, with the
  // top bit set while more follow. AC 02 gives 0x2C + (2 << 7) = 300.
  std::string lengthPrefixed() {
    const std::size_t at = pos_;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      const std::uint8_t byte = u8();
      // The fifth byte may add bits 28 to 30 only, which keeps the length within 31 bits and ends
      // the loop there at the latest.
      if (i == 4 && byte > 0x07) fail("string length out of range", at);
      length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
      if ((byte & 0x80) == 0) break;
    }
    if (length > remaining()) fail("string of " + std::to_string(length) + " bytes runs past the end of the stream", at);
    // Strings of up to 15 bytes are taken to fit inside the string object; a longer one is charged
    // with one byte more for its terminator.
    if (length > 15) charge(length + 1, at);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return text;
  }

  // The node of an object id, made (empty) on first mention. Ids the reference serializer gives are
  // small and dense, so most live in a table; any other id goes to a map.
  std::uint32_t* slotOf(std::int32_t id) {
    // Zero, negative ids and ids past the table go to the map. The returned pointer stays good
    // while nodes are added: the table keeps its size, and a rehash does not move map entries.
    if (id > 0 && static_cast<std::size_t>(id) < denseIndex_.size()) return &denseIndex_[static_cast<std::size_t>(id)];
    const auto [entry, added] = indexById_.try_emplace(id, kNone);
    // A map entry: the node, its key and value, and its bucket.
    if (added) charge(4 * sizeof(void*) + sizeof(std::int32_t) + sizeof(std::uint32_t), pos_);
    return &entry->second;
  }

  std::uint32_t indexFor(std::int32_t id) {
    std::uint32_t* slot = slotOf(id);
    if (*slot == kNone) {
      roomForNode();
      *slot = static_cast<std::uint32_t>(graph_.nodes.size());
      // The new node's index is the size before this call, so the slot has to be set first.
      graph_.nodes.emplace_back();
    }
    return *slot;
  }

  // Memory the graph takes besides its node table, checked against the budget.
  void charge(std::size_t bytes, std::size_t at) {
    // Charges are not given back. Capacity rather than size is counted below, because reserved
    // nodes already take memory.
    used_ += bytes;
    if (used_ + graph_.nodes.capacity() * sizeof(Node) > budget_) overBudget(at);
  }

  // A full node table doubles, the old one alive until the move: both must fit.
  void roomForNode() {
    if (graph_.nodes.size() < graph_.nodes.capacity()) [[likely]] return;
    // Growing from 16 to 32 nodes needs room for 48 in the budget while both tables exist.
    const std::size_t grown = std::max<std::size_t>(16, graph_.nodes.capacity() * 2);
    if (used_ + (grown + graph_.nodes.capacity()) * sizeof(Node) > budget_) overBudget(pos_);
    graph_.nodes.reserve(grown);
  }

  [[noreturn, gnu::noinline]] void overBudget(std::size_t at) const {
    fail("the stream would take more than " + std::to_string(budget_) + " bytes of memory (" +
             std::to_string(limits_.memoryPerInputByte) + " per byte of input and " +
             std::to_string(limits_.memoryAllowance) + ")",
         at);
  }

  // The object id of a node (for error messages only: a search).
  std::int32_t idOf(std::uint32_t index) const {
    // Unused entries hold kNone and so do not match a node's index.
    for (std::size_t id = 0; id < denseIndex_.size(); ++id) {
      if (denseIndex_[id] == index) return static_cast<std::int32_t>(id);
    }
    for (const auto& [id, at] : indexById_) {
      if (at == index) return id;
    }
    return 0;
  }

  // The still empty node of an id that a record is about to define.
  std::uint32_t slotFor(std::int32_t id, std::size_t at) {
    const std::uint32_t index = indexFor(id);
    // A node that was only referred to is still std::monostate; any other content means that a
    // record has already defined the id.
    if (!std::holds_alternative<std::monostate>(graph_.nodes[index])) {
      fail("object id " + std::to_string(id) + " defined twice", at);
    }
    return index;
  }

  template <typename T>
  NodeRef define(std::int32_t id, T&& object, std::size_t at) {
    std::uint32_t* slot = slotOf(id);
    if (*slot == kNone) {
      // Not referred to before (the usual case for strings): made in place.
      roomForNode();
      *slot = static_cast<std::uint32_t>(graph_.nodes.size());
      graph_.nodes.emplace_back(std::forward<T>(object));
      return NodeRef{*slot};
    }
    // An earlier mention made the node, so the object must go into that one for existing links to
    // reach it.
    const std::uint32_t index = slotFor(id, at);
    graph_.nodes[index] = Node(std::forward<T>(object));
    return NodeRef{index};
  }

  // pos_ advances only after a bounds check, so it does not pass the end and the subtraction
  // cannot wrap.
  std::size_t remaining() const { return bytes_.size() - pos_; }

  // Has to precede direct access to bytes_, which is not bounds-checked. Comparing with the bytes
  // left avoids an overflow that adding n to pos_ could cause.
  void need(std::size_t n) {
    if (n > remaining()) fail("stream ends in the middle of a record", bytes_.size());
  }

  std::uint8_t u8() {
    need(1);
    return bytes_[pos_++];
  }

  // Assembled byte by byte, lowest first, so the machine's byte order plays no part: 01 02 00 00
  // gives 1 + 512 = 513.
  std::int32_t i32() {
    need(4);
    const std::uint32_t bits = static_cast<std::uint32_t>(bytes_[pos_]) |
                               static_cast<std::uint32_t>(bytes_[pos_ + 1]) << 8 |
                               static_cast<std::uint32_t>(bytes_[pos_ + 2]) << 16 |
                               static_cast<std::uint32_t>(bytes_[pos_ + 3]) << 24;
    pos_ += 4;
    return static_cast<std::int32_t>(bits);
  }

  // Reports the current position, which lies after whatever was read last; the overload below
  // takes the place to blame, usually the start of a record.
  [[noreturn]] void fail(const std::string& what) const { throw FormatError(what, pos_); }
  [[noreturn]] static void fail(const std::string& what, std::size_t at) { throw FormatError(what, at); }

  std::span<const std::uint8_t> bytes_;
  const ReadLimits& limits_;
  std::size_t pos_ = 0;
  // Items of all arrays so far, those covered by null runs included.
  std::size_t itemsRead_ = 0;
  std::size_t budget_;    // bytes of memory the graph may take
  std::size_t used_ = 0;  // bytes taken besides the node table
  Graph graph_;
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  std::vector<std::uint32_t> denseIndex_;
  std::unordered_map<std::int32_t, std::uint32_t> indexById_;
  IdTable<std::string> libraries_;
  ClassCache classCache_;
  // Descriptions by the id of the object that introduced them; graph_.classInfos keeps the
  // pointers valid.
  IdTable<const ClassInfo*> classes_;
  const ClassInfo* lastClass_ = nullptr;
  std::int32_t lastClassId_ = 0;
};

}  // namespace

Graph Reader::read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
  // Every call gets a fresh reader, so object, class and library ids do not carry over between
  // streams. When reading fails, the partial graph goes with the reader.
  return StreamReader(bytes, limits).run();
}

}  // namespace nrbf
