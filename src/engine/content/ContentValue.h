#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ReadContext.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {

// How a field type is read from JSON. Specialise for new value types next to the type.
template <class V, class Enable = void>
struct ContentValue;

template <>
struct ContentValue<bool> {
  static void read(const nlohmann::json& j, bool& out, const ReadContext& ctx) {
    if (!j.is_boolean()) ctx.fail("expected true or false");
    out = j.get<bool>();
  }
};

template <>
struct ContentValue<int> {
  static void read(const nlohmann::json& j, int& out, const ReadContext& ctx) {
    if (!j.is_number_integer()) ctx.fail("expected an integer");
    out = j.get<int>();
  }
};

template <>
struct ContentValue<float> {
  static void read(const nlohmann::json& j, float& out, const ReadContext& ctx) {
    if (!j.is_number()) ctx.fail("expected a number");
    out = j.get<float>();
  }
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
    if (!j.is_number_integer()) ctx.fail("expected an integer (enumeration value)");
    out = static_cast<E>(j.get<int>());
  }
};

template <>
struct ContentValue<Vec3> {
  static void read(const nlohmann::json& j, Vec3& out, const ReadContext& ctx) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
      ctx.fail("expected an array of 3 numbers");
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  }
};

// Rotations are written as Euler angles in degrees.
template <>
struct ContentValue<Quat> {
  static void read(const nlohmann::json& j, Quat& out, const ReadContext& ctx) {
    Vec3 e;
    ContentValue<Vec3>::read(j, e, ctx);
    out = Quat::euler(e);
  }
};

template <>
struct ContentValue<Color> {
  static void read(const nlohmann::json& j, Color& out, const ReadContext& ctx) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.fail("expected a colour: an array of 3 or 4 numbers from 0 to 1");
    for (const auto& v : j)
      if (!v.is_number()) ctx.fail("expected a colour: an array of 3 or 4 numbers from 0 to 1");
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
  }
};

template <class V>
struct ContentValue<std::vector<V>> {
  static void read(const nlohmann::json& j, std::vector<V>& out, const ReadContext& ctx) {
    if (!j.is_array()) ctx.fail("expected an array");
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
