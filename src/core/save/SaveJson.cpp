/*
 * Converts a PlayerData graph to JSON and back, walking the same field descriptions both ways.
 * toObject and fromObject call themselves for nested records and list items, choosing a branch by
 * each field's C++ type at compile time. Reading goes through one Fields per JSON object, which
 * notes each key looked up, so that done can refuse the remaining ones. The path grows with each
 * level, and any mismatch throws with it.
 */
#include "core/save/SaveJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <type_traits>

#include "core/save/SaveFields.h"
#include "core/save/SaveFormatError.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// The float's shortest decimal form, carried as the double nearest to it, which JSON then prints
// in its own shortest form: the same digits.
ordered_json number(float value) {
  // JSON has no token for these values, so they travel as strings; Fields::real accepts exactly
  // these three spellings.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[32];
  // to_chars writes no terminator, which strtod needs; a shortest float leaves ample room for it
  // in 32 bytes. Widening 1.9f directly would print about 1.89999998, while going through the text
  // "1.9" gives the double that prints as 1.9.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

ordered_json text(const std::optional<std::string>& value) {
  if (!value) return nullptr;
  return *value;
}

// Reads one JSON object field by field, checking each, and refuses keys it was not asked for.
class Fields {
 public:
  Fields(const json& object, std::string path) : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) fail(path_, "expected an object");
  }

  // Refuses the keys that no read asked for; call once all fields are read.
  void done() const {
    for (const auto& [key, value] : object_.items()) {
      if (!read_.count(key)) fail(path_ + "." + key, "unknown field");
    }
  }

  int integer(const std::string& key) { return toInt(at(key), path_ + "." + key); }

  // Static, so that fromObject can also check list items, which have an index in their path
  // instead of a key. A number written as 1.0 is a float to the parser and is refused.
  static int toInt(const json& v, const std::string& path) {
    if (!v.is_number_integer()) fail(path, "expected an integer");
    // Each stored form is compared in its own type before any narrowing: 18446744073709551615 read
    // as a signed 64-bit value would become -1 and pass.
    const bool fits = v.is_number_unsigned()
                          ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                v.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) fail(path, "integer out of the 32-bit range");
    return static_cast<int>(v.get<std::int64_t>());
  }

  float real(const std::string& key) {
    const json& v = at(key);
    if (v.is_string()) {
      const std::string& s = v.get_ref<const std::string&>();
      if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
      if (s == "Infinity") return std::numeric_limits<float>::infinity();
      if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    if (!v.is_number()) fail(path_ + "." + key, "expected a number");
    const double d = v.get<double>();
    // Checked before the cast, because converting a double beyond float's range is undefined: 1e39
    // is refused. Integers such as 2 pass as numbers too.
    if (std::abs(d) > std::numeric_limits<float>::max()) fail(path_ + "." + key, "number out of the float range");
    return static_cast<float>(d);
  }

  bool boolean(const std::string& key) {
    const json& v = at(key);
    if (!v.is_boolean()) fail(path_ + "." + key, "expected true or false");
    return v.get<bool>();
  }

  std::optional<std::string> text(const std::string& key) {
    const json& v = at(key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) fail(path_ + "." + key, "expected a string or null");
    return v.get<std::string>();
  }

  const json& array(const std::string& key) {
    const json& v = at(key);
    if (!v.is_array()) fail(path_ + "." + key, "expected an array");
    return v;
  }

  [[noreturn]] static void fail(const std::string& path, const std::string& what) {
    throw SaveFormatError(path + ": " + what);
  }

  // Every read comes through here, so a key counts as known once it is found. The reference
  // returned points into the JSON object itself.
  const json& at(const std::string& key) {
    const auto found = object_.find(key);
    if (found == object_.end()) fail(path_ + "." + key, "missing");
    read_.insert(key);
    return *found;
  }

 private:
  // Held by reference: the JSON must outlive this reader.
  const json& object_;
  std::string path_;
  std::set<std::string> read_;
};

template <SaveRecord Record>
ordered_json toObject(const Record& record) {
  ordered_json out = ordered_json::object();
  forEachSaveField<Record>([&](const auto& field, std::size_t) {
    using T = SaveFieldType<decltype(field)>;
    const T& v = record.*field.member;
    // Creates the key, which fixes its place in the output. The reference is good only until the
    // next key is added, as that may move the stored entries.
    ordered_json& to = out[std::string(field.name)];
    if constexpr (std::is_same_v<T, float>) {
      to = number(v);
    } else if constexpr (SaveText<T>) {
      to = text(v);
    } else if constexpr (SaveRecord<T>) {
      to = toObject(v);
    } else if constexpr (SaveRecordList<T>) {
      to = ordered_json::array();
      // Items are dereferenced, so the list must hold no null pointer. A record listed twice is
      // written out twice and reads back as two separate objects.
      for (const auto& item : v) to.push_back(toObject(*item));
    } else {
      static_assert(std::is_same_v<T, int> || std::is_same_v<T, bool> || SaveIntList<T>);
      to = v;
    }
  });
  return out;
}

// Fills `out` field by field; a throw leaves it partly filled. List items are appended, so its
// lists must start empty.
template <SaveRecord Record>
void fromObject(const json& object, const std::string& path, Record& out) {
  Fields f(object, path);
  forEachSaveField<Record>([&](const auto& field, std::size_t) {
    using T = SaveFieldType<decltype(field)>;
    const std::string key(field.name);
    T& to = out.*field.member;
    if constexpr (std::is_same_v<T, int>) {
      to = f.integer(key);
    } else if constexpr (std::is_same_v<T, float>) {
      to = f.real(key);
    } else if constexpr (std::is_same_v<T, bool>) {
      to = f.boolean(key);
    } else if constexpr (SaveText<T>) {
      to = f.text(key);
    } else if constexpr (SaveRecord<T>) {
      fromObject(f.at(key), path + "." + key, to);
    } else if constexpr (SaveIntList<T>) {
      const json& items = f.array(key);
      for (std::size_t i = 0; i < items.size(); ++i) {
        to.push_back(Fields::toInt(items[i], path + "." + key + "[" + std::to_string(i) + "]"));
      }
    } else {
      static_assert(SaveRecordList<T>);
      const json& items = f.array(key);
      for (std::size_t i = 0; i < items.size(); ++i) {
        auto item = std::make_shared<typename SaveRecordListOf<T>::Record>();
        // The index goes into the path, so a fault in the third item reads like "$.list[2].field:
        // missing".
        fromObject(items[i], path + "." + key + "[" + std::to_string(i) + "]", *item);
        to.push_back(std::move(item));
      }
    }
  });
  f.done();
}

}  // namespace

ordered_json SaveJson::toJson(const PlayerData& data) { return toObject(data); }

PlayerData SaveJson::fromJson(const json& document) {
  PlayerData data;
  // "$" stands for the document's root in error paths. A throw discards the local `data`, so
  // callers never see a half-read save.
  fromObject(document, "$", data);
  return data;
}
