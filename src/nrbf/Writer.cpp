/*
 * Turns an object graph into one binary stream, breadth first. run() writes the header and then
 * works through a queue that starts with the root; writing a node's values gives newly met objects
 * an id and queues them, except strings, which go out on the spot. Objects and libraries draw ids
 * from one counter as they are met, so moving a look-up or a library record changes the bytes that
 * follow. The stream reaches the caller's vector only at the end, so a graph refused with an
 * exception adds nothing to it.
 */
#include "nrbf/Writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "nrbf/RecordType.h"

namespace nrbf {

namespace {

// Holds the state of one stream: ids, queue, libraries and classes already written. None of it is
// reset, so an instance serves a single run().
class StreamWriter {
 public:
  // Members are initialised in the order they are declared, so capacity_ must stay declared before
  // buffer_, whose size it gives.
  StreamWriter(const Graph& graph, std::vector<std::uint8_t>& out)
      : graph_(graph),
        out_(out),
        ids_(graph.nodes.size(), 0),
        capacity_(256 + 32 * graph.nodes.size()),
        buffer_(std::make_unique_for_overwrite<std::uint8_t[]>(capacity_)) {
    queue_.reserve(graph.nodes.size());
  }

  void run() {
    checkRef(graph_.root);
    bool isNew = false;
    // The first look-up of all, so the root gets id 1, which the header names. The root is queued
    // directly rather than through valueRecord(), so its own record follows even if it is a
    // string.
    const std::int32_t rootId = lookUp(graph_.root, isNew);
    record(RecordType::SerializedStreamHeader);
    i32(rootId);
    i32(-1);  // header id: the reference serializer always writes -1
    i32(1);   // major version
    i32(0);   // minor version
    queue_.push_back(graph_.root.index);
    // The queue grows while it is being walked, hence an index and a fresh size check each round.
    for (std::size_t head = 0; head < queue_.size(); ++head) writeNode(queue_[head]);
    record(RecordType::MessageEnd);
    out_.insert(out_.end(), buffer_.get(), buffer_.get() + end_);
  }

 private:
  void writeNode(std::uint32_t index) {
    const Node& node = graph_.nodes[index];
    const std::int32_t id = ids_[index];
    if (const auto* object = std::get_if<ClassObject>(&node)) {
      writeClass(id, *object);
    } else if (const auto* array = std::get_if<Boxed<ArrayObject>>(&node)) {
      writeArray(id, array->get());
    } else if (const auto* text = std::get_if<StringObject>(&node)) {
      writeString(id, text->value);
    } else {
      throw std::invalid_argument("nrbf::Writer: link to an empty node " + std::to_string(index));
    }
  }

  void writeClass(std::int32_t id, const ClassObject& object) {
    if (!object.info) throw std::invalid_argument("nrbf::Writer: class object without ClassInfo");
    const ClassInfo& info = *object.info;
    if (info.memberNames.size() != info.memberTypes.size() ||
        object.values.size() != info.memberNames.size()) {
      throw std::invalid_argument("nrbf::Writer: class " + info.name +
                                  " has a member count that differs from its values");
    }
    // Libraries are introduced before the record: the object's own, then those of its members'
    // values (or, for a null member, of its declared class).
    const std::int32_t libraryId = info.isSystemClass() ? 0 : libraryIdFor(info.library);
    for (std::size_t i = 0; i < object.values.size(); ++i) {
      const MemberType& type = info.memberTypes[i];
      if (type.binaryType == BinaryType::Primitive || type.binaryType == BinaryType::String) continue;
      const Value& value = object.values[i];
      if (std::holds_alternative<std::monostate>(value)) {
        if (type.binaryType == BinaryType::Class) libraryIdFor(type.library);
      } else if (const auto* ref = std::get_if<NodeRef>(&value)) {
        checkRef(*ref);
        if (const auto* member = graph_.classAt(*ref)) {
          if (member->info && !member->info->isSystemClass()) libraryIdFor(member->info->library);
        } else if (const auto* array = graph_.arrayAt(*ref)) {
          if (array->elementType.binaryType == BinaryType::Class) libraryIdFor(array->elementType.library);
        }
      }
    }
    // A member holding an object may be declared as a class from yet another library. After this
    // pass typeInfo() finds the libraries it needs already known; a library record written from
    // there would land in the middle of the class record.
    for (const MemberType& type : info.memberTypes) {
      if (type.binaryType == BinaryType::Class) libraryIdFor(type.library);
    }

    // The short form names the id of an earlier object that carried the full layout. Ids start at
    // 1, so 0 can stand for no such object.
    if (const std::int32_t metadataId = writtenClassId(info)) {
      record(RecordType::ClassWithId);
      i32(id);
      i32(metadataId);
    } else {
      classes_.push_back({&info, id});
      record(info.isSystemClass() ? RecordType::SystemClassWithMembersAndTypes
                                  : RecordType::ClassWithMembersAndTypes);
      i32(id);
      lengthPrefixed(info.name);
      i32(static_cast<std::int32_t>(info.memberNames.size()));
      for (const std::string& name : info.memberNames) lengthPrefixed(name);
      for (const MemberType& type : info.memberTypes) u8(static_cast<std::uint8_t>(type.binaryType));
      for (const MemberType& type : info.memberTypes) typeInfo(type);
      if (!info.isSystemClass()) i32(libraryId);
    }

    for (std::size_t i = 0; i < object.values.size(); ++i) {
      const MemberType& type = info.memberTypes[i];
      // The class layout already gives the type of a primitive member, so its value goes out bare,
      // with no record type byte. Null members take one record each; runs are merged only in
      // arrays.
      if (type.binaryType == BinaryType::Primitive) {
        rawPrimitive(type.primitive, object.values[i], info.name);
      } else {
        valueRecord(object.values[i]);
      }
    }
  }

  void writeArray(std::int32_t id, const ArrayObject& array) {
    // The product over all dimensions: lengths 2 and 3 need 6 items. Because it starts from 1, an
    // empty list of lengths would pass for one item, so that case is refused separately.
    std::size_t count = 1;
    for (const std::int32_t length : array.lengths) {
      if (length < 0) throw std::invalid_argument("nrbf::Writer: negative array length");
      count *= static_cast<std::size_t>(length);
    }
    if (array.lengths.empty() || count != array.items.size()) {
      throw std::invalid_argument("nrbf::Writer: array lengths do not match its items");
    }
    const MemberType& type = array.elementType;
    if (type.binaryType == BinaryType::Class) libraryIdFor(type.library);

    const bool simple = array.shape == ArrayShape::Single && array.lengths.size() == 1;
    if (simple && type.binaryType == BinaryType::Primitive) {
      record(RecordType::ArraySinglePrimitive);
      i32(id);
      i32(array.lengths[0]);
      u8(static_cast<std::uint8_t>(type.primitive));
    } else if (simple && type.binaryType == BinaryType::String) {
      record(RecordType::ArraySingleString);
      i32(id);
      i32(array.lengths[0]);
    } else if (simple && type.binaryType == BinaryType::Object) {
      record(RecordType::ArraySingleObject);
      i32(id);
      i32(array.lengths[0]);
    } else {
      record(RecordType::BinaryArray);
      i32(id);
      u8(static_cast<std::uint8_t>(array.shape));
      i32(static_cast<std::int32_t>(array.lengths.size()));
      for (const std::int32_t length : array.lengths) i32(length);
      const bool offset = array.shape == ArrayShape::SingleOffset ||
                          array.shape == ArrayShape::JaggedOffset ||
                          array.shape == ArrayShape::RectangularOffset;
      if (offset) {
        if (array.lowerBounds.size() != array.lengths.size()) {
          throw std::invalid_argument("nrbf::Writer: array needs one lower bound per dimension");
        }
        for (const std::int32_t bound : array.lowerBounds) i32(bound);
      }
      u8(static_cast<std::uint8_t>(type.binaryType));
      typeInfo(type);
    }

    // Items lie back to back with no record around them, which leaves no way to mark a null:
    // rawPrimitive() throws on one.
    if (type.binaryType == BinaryType::Primitive) {
      for (const Value& item : array.items) rawPrimitive(type.primitive, item, "array");
      return;
    }
    // Consecutive nulls become one record, as the reference serializer writes them.
    std::int32_t nulls = 0;
    for (const Value& item : array.items) {
      if (std::holds_alternative<std::monostate>(item)) {
        ++nulls;
        continue;
      }
      // Pending nulls go out first to keep their place. Null, null, null, x, null becomes a run of
      // 3, x, and a single null, the last written by the call after the loop.
      flushNulls(nulls);
      valueRecord(item);
    }
    flushNulls(nulls);
  }

  // Picks the shortest record for the run: 255 nulls fit the one-byte count, 256 need the
  // four-byte one, and zero writes nothing. The caller's counter is reset for the next run.
  void flushNulls(std::int32_t& nulls) {
    if (nulls == 1) {
      record(RecordType::ObjectNull);
    } else if (nulls > 1 && nulls < 256) {
      record(RecordType::ObjectNullMultiple256);
      u8(static_cast<std::uint8_t>(nulls));
    } else if (nulls >= 256) {
      record(RecordType::ObjectNullMultiple);
      i32(nulls);
    }
    nulls = 0;
  }

  void writeString(std::int32_t id, std::string_view text) {
    record(RecordType::BinaryObjectString);
    i32(id);
    lengthPrefixed(text);
  }

  // A value where a record is expected: null, a boxed primitive, a string written where it is
  // first met, or a reference to an object queued for later.
  void valueRecord(const Value& value) {
    if (std::holds_alternative<std::monostate>(value)) {
      record(RecordType::ObjectNull);
      return;
    }
    if (const auto* primitive = std::get_if<Primitive>(&value)) {
      record(RecordType::MemberPrimitiveTyped);
      u8(static_cast<std::uint8_t>(primitive->type()));
      rawPrimitive(primitive->type(), value, "boxed value");
      return;
    }
    const NodeRef ref = std::get<NodeRef>(value);
    checkRef(ref);
    bool isNew = false;
    const std::int32_t id = lookUp(ref, isNew);
    if (isNew) {
      if (const auto* text = graph_.stringAt(ref)) {
        writeString(id, text->value);
        return;
      }
      queue_.push_back(ref.index);
    }
    record(RecordType::MemberReference);
    i32(id);
  }

  void rawPrimitive(PrimitiveType type, const Value& value, std::string_view where) {
    const auto* primitive = std::get_if<Primitive>(&value);
    // The type must match exactly: there is no conversion, and null or a link fails here too.
    if (!primitive || primitive->type() != type) [[unlikely]] badPrimitive(type, where);
    const std::uint64_t bits = primitive->bits();
    switch (type) {
      case PrimitiveType::Char:
        utf8(static_cast<std::uint32_t>(bits));
        return;
      case PrimitiveType::Decimal:
        lengthPrefixed(primitive->decimalText());
        return;
      default: {
        const int size = fixedSize(type);
        if (size == 0) throw std::invalid_argument("nrbf::Writer: not a value type");
        littleEndian(bits, size);
      }
    }
  }

  [[noreturn, gnu::noinline]] static void badPrimitive(PrimitiveType type, std::string_view where) {
    throw std::invalid_argument("nrbf::Writer: " + std::string(where) + " needs a value of type " +
                                std::string(toString(type)));
  }

  // Writes the details that belong to a type byte written earlier; types without a case have none.
  // Callers must have introduced the library already, so that libraryIdFor() merely looks it up
  // here.
  void typeInfo(const MemberType& type) {
    switch (type.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        u8(static_cast<std::uint8_t>(type.primitive));
        break;
      case BinaryType::SystemClass:
        lengthPrefixed(type.className);
        break;
      case BinaryType::Class:
        lengthPrefixed(type.className);
        i32(libraryIdFor(type.library));
        break;
      default:
        break;
    }
  }

  // The library's id, writing its library record first when it is new.
  std::int32_t libraryIdFor(const std::string& library) {
    // Objects of one class share one ClassInfo, so the same string comes back again and again.
    if (&library == lastLibrary_) return lastLibraryId_;
    for (const auto& [name, id] : libraries_) {
      if (name == library) {
        lastLibrary_ = &library;
        lastLibraryId_ = id;
        return id;
      }
    }
    const std::int32_t id = nextId_++;
    // Makes a repeated request for the node looked up just before this library count as a fresh
    // look-up, which uses up an id.
    previous_ = kLibrary;
    libraries_.emplace_back(library, id);
    record(RecordType::BinaryLibrary);
    i32(id);
    lengthPrefixed(library);
    return id;
  }

  std::int32_t writtenClassId(const ClassInfo& info) {
    // Objects of one class mostly come one after another.
    if (&info == lastClass_) return lastClassId_;
    // First the same ClassInfo by address, which is cheap; only then a comparison by content, so
    // that equal descriptions held in separate ClassInfo objects still share one full record.
    for (const auto& written : classes_) {
      if (written.info == &info) {
        lastClass_ = &info;
        lastClassId_ = written.id;
        return written.id;
      }
    }
    for (const auto& written : classes_) {
      if (*written.info == info) return written.id;
    }
    return 0;
  }

  // The object's id, giving it the next one when it is new. As in the reference serializer, every
  // look-up but a repeat of the one just before uses up an id, even when the object already has one:
  // ids are not dense, and matching the bytes means matching the gaps.
  std::int32_t lookUp(NodeRef ref, bool& isNew) {
    if (previous_ == static_cast<std::int64_t>(ref.index)) {
      isNew = false;
      return ids_[ref.index];
    }
    // With 2 as the next id: new node 4 gets 2, node 4 again at once uses nothing, new node 5 gets
    // 3, node 4 once more uses up 4 but still returns 2, and the next new node gets 5.
    const std::int32_t next = nextId_++;
    previous_ = ref.index;
    isNew = ids_[ref.index] == 0;
    if (isNew) ids_[ref.index] = next;
    return ids_[ref.index];
  }

  void checkRef(NodeRef ref) const {
    if (ref.index >= graph_.nodes.size()) [[unlikely]] badRef(ref);
  }

  [[noreturn, gnu::noinline]] void badRef(NodeRef ref) const {
    throw std::invalid_argument("nrbf::Writer: link to node " + std::to_string(ref.index) + " of a graph with " +
                                std::to_string(graph_.nodes.size()));
  }

  void record(RecordType type) { u8(static_cast<std::uint8_t>(type)); }
  // Room for `n` more bytes at the end of the stream.
  std::uint8_t* grow(std::size_t n) {
    // end_ never exceeds capacity_, so the subtraction cannot wrap. The second term below covers a
    // single large piece: with 40 of 288 bytes used, asking for 1000 gives 1040, not 576.
    if (capacity_ - end_ < n) {
      const std::size_t capacity = std::max(capacity_ * 2, end_ + n);
      auto bigger = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
      std::memcpy(bigger.get(), buffer_.get(), end_);
      buffer_ = std::move(bigger);
      capacity_ = capacity;
    }
    // Taken after any move to a bigger buffer, and good only until the next call. The bytes are
    // uninitialised but already counted, so the caller must fill all of them.
    std::uint8_t* at = buffer_.get() + end_;
    end_ += n;
    return at;
  }
  void u8(std::uint8_t value) { *grow(1) = value; }
  void i32(std::int32_t value) { littleEndian(static_cast<std::uint32_t>(value), 4); }
  void littleEndian(std::uint64_t bits, int size) {
    static_assert(std::endian::native == std::endian::little, "values are copied as they lie in the stream");
    // Constant sizes let the copies compile to single moves.
    switch (size) {
      case 1: *grow(1) = static_cast<std::uint8_t>(bits); break;
      case 2: std::memcpy(grow(2), &bits, 2); break;
      case 4: std::memcpy(grow(4), &bits, 4); break;
      default: std::memcpy(grow(8), &bits, 8); break;
    }
  }

  void lengthPrefixed(std::string_view text) {
    // The length counts bytes and is written seven bits at a time, lowest first, the top bit
    // marking that more follow: 300 becomes AC 02. An empty text is a single zero byte.
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
      u8(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    u8(static_cast<std::uint8_t>(length));
    if (!text.empty()) std::memcpy(grow(text.size()), text.data(), text.size());
  }

  // Gives one to four bytes by the size of the code: 0x41 stays 41, 0xE9 becomes C3 A9 and 0x20AC
  // becomes E2 82 AC.
  void utf8(std::uint32_t code) {
    if (code < 0x80) {
      u8(static_cast<std::uint8_t>(code));
    } else if (code < 0x800) {
      u8(static_cast<std::uint8_t>(0xC0 | (code >> 6)));
      u8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      u8(static_cast<std::uint8_t>(0xE0 | (code >> 12)));
      u8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
      u8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    } else {
      u8(static_cast<std::uint8_t>(0xF0 | (code >> 18)));
      u8(static_cast<std::uint8_t>(0x80 | ((code >> 12) & 0x3F)));
      u8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
      u8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    }
  }

  // A class description and the id of the object whose record spelled it out in full.
  struct WrittenClass {
    const ClassInfo* info;
    std::int32_t id;
  };

  const Graph& graph_;
  std::vector<std::uint8_t>& out_;
  std::vector<std::int32_t> ids_;  // object id per node, 0 until first met
  // The stream is built in a buffer of its own (grown by doubling, never zero-filled), then appended.
  std::size_t capacity_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t end_ = 0;
  std::vector<std::uint32_t> queue_;
  std::vector<std::pair<std::string, std::int32_t>> libraries_;
  const std::string* lastLibrary_ = nullptr;
  std::int32_t lastLibraryId_ = 0;
  std::vector<WrittenClass> classes_;
  const ClassInfo* lastClass_ = nullptr;
  std::int32_t lastClassId_ = 0;
  std::int32_t nextId_ = 1;
  static constexpr std::int64_t kLibrary = -2;  // the last look-up was a library's
  // Signed and wider than a node index, so that -1 (nothing yet) and kLibrary can equal no index.
  std::int64_t previous_ = -1;                  // node of the last look-up
};

}  // namespace

std::vector<std::uint8_t> Writer::write(const Graph& graph) {
  std::vector<std::uint8_t> out;
  write(graph, out);
  return out;
}

// Appends to whatever out already holds. A new StreamWriter per call means ids start again at 1
// and no library or class carries over from an earlier stream.
void Writer::write(const Graph& graph, std::vector<std::uint8_t>& out) {
  StreamWriter(graph, out).run();
}

}  // namespace nrbf
