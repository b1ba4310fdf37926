/*
 * Converts JSON values into typed fields, with one ContentValue specialisation per kind of field;
 * a value of the wrong shape ends in ReadContext::fail, which throws. Integers and enumerations
 * share one helper, and floats, vectors and colours another. The array readers pass ctx.at(i)
 * down, so that an error names the exact element. Object and component references are only checked
 * for form here, then queued in the FileScope, because their target may stand later in the file.
 * The queued lambdas write through the field's address, so the field must not move or die before
 * they have run.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentEnumRange.h"
#include "engine/content/ContentValueFwd.h"
#include "engine/content/ReadContext.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {

template <>
struct ContentValue<bool> {
  static void read(const nlohmann::json& j, bool& out, const ReadContext& ctx) {
    // Nothing is converted: 1 or "true" fails too, and because fail throws, out keeps its former
    // value.
    if (!j.is_boolean()) ctx.fail("expected true or false");
    out = j.get<bool>();
  }
};

// An integer of JSON in [first, last]; anything else (a fraction, a number beyond the range) fails.
inline int readContentInteger(const nlohmann::json& j, int first, int last, const ReadContext& ctx,
                              const char* what = "an integer") {
  bool fits = false;
  std::int64_t value = 0;
  // Unsigned numbers are tested first because is_number_integer is true for them as well. The
  // comparison is done in 64 unsigned bits: 2^63 read as int64 would turn negative. For an int
  // field, 3000000000 exceeds 2147483647 and fails.
  if (j.is_number_unsigned()) {
    const std::uint64_t u = j.get<std::uint64_t>();
    fits = u <= static_cast<std::uint64_t>(last);
    value = static_cast<std::int64_t>(u);
  } else if (j.is_number_integer()) {
    value = j.get<std::int64_t>();
    fits = value >= first && value <= last;
  } else {
    ctx.fail(std::string("expected ") + what);
  }
  if (!fits) {
    ctx.fail(std::string("expected ") + what + " from " + std::to_string(first) + " to " + std::to_string(last) +
             ", got " + j.dump());
  }
  return static_cast<int>(value);
}

template <>
struct ContentValue<int> {
  static void read(const nlohmann::json& j, int& out, const ReadContext& ctx) {
    out = readContentInteger(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), ctx);
  }
};

// A number of JSON that a float holds (a larger one would turn into infinity).
inline float readContentFloat(const nlohmann::json& j, const ReadContext& ctx) {
  if (!j.is_number()) ctx.fail("expected a number");
  const double value = j.get<double>();
  // Written as a negated <= so that NaN, for which every comparison is false, fails too. 1e39 is a
  // valid double but lies above the float maximum of about 3.4e38.
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) ctx.fail("expected a number that fits a float, got " + j.dump());
  return static_cast<float>(value);
}

template <>
struct ContentValue<float> {
  static void read(const nlohmann::json& j, float& out, const ReadContext& ctx) { out = readContentFloat(j, ctx); }
};

template <>
struct ContentValue<std::string> {
  static void read(const nlohmann::json& j, std::string& out, const ReadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected a string");
    out = j.get<std::string>();
  }
};

template <class E>
struct ContentValue<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void read(const nlohmann::json& j, E& out, const ReadContext& ctx) {
    // Enumerations are stored by number, so a name in the JSON fails. The bounds come from the
    // enumeration's ContentEnumRange.
    out = static_cast<E>(readContentInteger(j, ContentEnumRange<E>::first, ContentEnumRange<E>::last, ctx,
                                            "an integer (enumeration value)"));
  }
};

template <>
struct ContentValue<Vec3> {
  static void read(const nlohmann::json& j, Vec3& out, const ReadContext& ctx) {
    // The shape is checked as a whole before j[0] to j[2] are converted, so a short array is
    // reported at the field itself, while a number too large for a float is reported at its index.
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
      ctx.fail("expected an array of 3 numbers");
    out = {readContentFloat(j[0], ctx.at(0)), readContentFloat(j[1], ctx.at(1)), readContentFloat(j[2], ctx.at(2))};
  }
};

// Rotations are written as Euler angles in degrees.
template <>
struct ContentValue<Quat> {
  static void read(const nlohmann::json& j, Quat& out, const ReadContext& ctx) {
    Vec3 e;
    ContentValue<Vec3>::read(j, e, ctx);
    // The numbers are pitch, yaw and roll in that order: [0, 90, 0] is a quarter turn about Y.
    out = Quat::euler(e);
  }
};

template <>
struct ContentValue<Color> {
  static void read(const nlohmann::json& j, Color& out, const ReadContext& ctx) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.fail("expected a colour: an array of 3 or 4 numbers from 0 to 1");
    for (const auto& v : j)
      if (!v.is_number()) ctx.fail("expected a colour: an array of 3 or 4 numbers from 0 to 1");
    // Alpha is optional: [1, 0.5, 0] gives an opaque colour with alpha 1.
    out = {readContentFloat(j[0], ctx.at(0)), readContentFloat(j[1], ctx.at(1)), readContentFloat(j[2], ctx.at(2)),
           j.size() == 4 ? readContentFloat(j[3], ctx.at(3)) : 1.0f};
  }
};

template <class V>
struct ContentValue<std::vector<V>> {
  static void read(const nlohmann::json& j, std::vector<V>& out, const ReadContext& ctx) {
    if (!j.is_array()) ctx.fail("expected an array");
    // The JSON array replaces the former contents rather than adding to them; clearing first makes
    // resize build every element afresh, with no old values left in it.
    out.clear();
    out.resize(j.size());  // no reallocation after this: deferred references point into it
    for (size_t i = 0; i < j.size(); ++i) ContentValue<V>::read(j[i], out[i], ctx.at(i));
  }
};

template <>
struct ContentValue<Ref<GameObject>> {
  static void read(const nlohmann::json& j, Ref<GameObject>& out, const ReadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_string() || j.get<std::string>().empty() || j.get<std::string>()[0] != '@')
      ctx.fail("expected an object reference \"@id\" or \"@id/Child\", or null");
    std::string reference = j.get<std::string>();
    Ref<GameObject>* target = &out;
    ReadContext where = ctx;
    // The lambda keeps a copy of the context, since ctx may be a temporary such as the ctx.at(i)
    // of an array element. The copy still refers to the library and the FileScope, so both must
    // outlive the queue. An unknown id therefore fails when the queue runs, not here.
    ctx.defer([target, reference, where] { *target = Ref<GameObject>(where.resolveObject(reference)); });
  }
};

template <class T>
struct ContentValue<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void read(const nlohmann::json& j, Ref<T>& out, const ReadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_string() || j.get<std::string>().empty() || j.get<std::string>()[0] != '@')
      ctx.fail("expected a component reference \"@id\", \"@id/Child\" or \"@id:Type\", or null");
    std::string reference = j.get<std::string>();
    Ref<T>* target = &out;
    ReadContext where = ctx;
    // Deferred like an object reference, but the search also needs the target's components to be
    // attached. The predicate lets through only components that cast to T, and resolveComponent
    // throws when none matches, so the cast of its result below does not give null.
    ctx.defer([target, reference, where] {
      Component* c = where.resolveComponent(
          reference,
          [](const Component& candidate) {
            if constexpr (std::is_same_v<T, Component>) {
              return true;  // any component will do
            } else {
              return dynamic_cast<const T*>(&candidate) != nullptr;
            }
          },
          "the expected component type");
      *target = Ref<T>(dynamic_cast<T*>(c));
    });
  }
};

}  // namespace engine
