/*
 * Recognises repeated class descriptions by their raw bytes, so that one parsed description can be
 * shared. find() skims the record into key_ and compares that with the keys in the store. After a
 * miss key_ stays behind, and remember() files the parsed description under it, so no other find()
 * may come between the two. The store belongs to the thread and outlives the ClassCache objects
 * that use it.
 */
#include "nrbf/ClassCache.h"

#include <cstring>
#include <vector>

namespace nrbf {

namespace {

struct KnownClass {
  std::string key;
  std::shared_ptr<const ClassInfo> info;
};

constexpr std::size_t kKept = 32;

struct Store {
  std::vector<KnownClass> known;
  std::size_t next = 0;  // slot to replace once full
};

Store& store() {
  thread_local Store s;
  return s;
}

// Walks the description of a class record without building it: fills `key` and returns the
// position just past it, or 0 when anything is out of place (the full parse then says what).
std::size_t skim(std::span<const std::uint8_t> bytes, std::size_t start, bool userClass,
                 const IdTable<std::string>& libraries, std::string& key) {
  std::size_t at = start;
  const auto byte = [&](std::uint8_t& out) {
    if (at >= bytes.size()) return false;
    out = bytes[at++];
    return true;
  };
  const auto int32 = [&](std::int32_t& out) {
    if (bytes.size() - at < 4) return false;
    std::uint32_t bits = 0;
    std::memcpy(&bits, bytes.data() + at, 4);
    out = static_cast<std::int32_t>(bits);
    at += 4;
    return true;
  };
  const auto text = [&]() {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      std::uint8_t b = 0;
      // A fifth byte supplies bits 28 to 30 only; above 0x07 it would pass 31 bits or announce a
      // sixth byte.
      if (!byte(b) || (i == 4 && b > 0x07)) return false;
      length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    if (length > bytes.size() - at) return false;
    at += length;
    return true;
  };
  key.clear();
  const auto library = [&](std::int32_t id) {
    const std::string* name = libraries.find(id);
    if (!name) return false;
    // The raw bytes hold only the library's id, which another stream may give to another library,
    // so the name joins the key.
    key.push_back('\0');
    key += *name;
    return true;
  };

  std::int32_t count = 0;
  if (!text() || !int32(count) || count < 0 || static_cast<std::size_t>(count) > bytes.size() - at) return 0;
  for (std::int32_t i = 0; i < count; ++i) {
    if (!text()) return 0;
  }
  // The type codes lie together ahead of their details, so the loop reads codes from here while
  // `at` walks the details.
  const std::size_t typesAt = at;
  at += static_cast<std::size_t>(count);
  if (at > bytes.size()) return 0;
  for (std::int32_t i = 0; i < count; ++i) {
    std::uint8_t primitive = 0;
    std::int32_t libraryId = 0;
    switch (static_cast<BinaryType>(bytes[typesAt + static_cast<std::size_t>(i)])) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        if (!byte(primitive) || !isValuePrimitive(primitive)) return 0;
        break;
      case BinaryType::SystemClass:
        if (!text()) return 0;
        break;
      case BinaryType::Class:
        if (!text() || !int32(libraryId) || !library(libraryId)) return 0;
        break;
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
        break;
      default:
        return 0;
    }
  }
  std::int32_t libraryId = 0;
  if (userClass && (!int32(libraryId) || !library(libraryId))) return 0;
  // The record's bytes go in front of the library names gathered so far.
  key.insert(0, reinterpret_cast<const char*>(bytes.data() + start), at - start);
  return at;
}

}  // namespace

std::shared_ptr<const ClassInfo> ClassCache::find(std::span<const std::uint8_t> bytes, std::size_t& pos,
                                                  bool userClass, const IdTable<std::string>& libraries) {
  const std::size_t end = skim(bytes, pos, userClass, libraries, key_);
  if (end == 0) {
    key_.clear();
    return nullptr;
  }
  for (const KnownClass& known : store().known) {
    if (known.key == key_) {
      pos = end;
      return known.info;
    }
  }
  return nullptr;
}

void ClassCache::remember(const std::shared_ptr<const ClassInfo>& info) {
  if (key_.empty()) return;
  Store& s = store();
  if (s.known.size() < kKept) {
    s.known.push_back({key_, info});
  } else {
    // Replaces slots in turn: the 33rd description goes to slot 0, the 34th to slot 1. Graphs that
    // share a replaced one still hold it.
    s.known[s.next++ % kKept] = {key_, info};
  }
}

}  // namespace nrbf
