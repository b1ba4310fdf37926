#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentValue.h"
#include "engine/core/GameObject.h"

namespace engine {

// One serialised field of a component type: its name in content files and how to read it.
struct ContentField {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, const ReadContext&)> read;
  bool required = false;  // every component of the type in a content file must set it, and not to null
};

// A member pointer as a serialised field, e.g. field("speed", &Rotate::speed).
template <class T, class V>
ContentField field(std::string name, V T::*member) {
  return {std::move(name), [member](Component& c, const nlohmann::json& j, const ReadContext& ctx) {
            ContentValue<V>::read(j, static_cast<T&>(c).*member, ctx);
          }};
}

// A field that content must set, e.g. required(field("camera", &Follow::camera)).
inline ContentField required(ContentField field) {
  field.required = true;
  return field;
}

// A number field that content may not set below `minimum`, e.g. atLeast("range", &Light::range, 0.0f).
template <class T, class V>
ContentField atLeast(std::string name, V T::*member, V minimum) {
  return {std::move(name), [member, minimum](Component& c, const nlohmann::json& j, const ReadContext& ctx) {
            V value{};
            ContentValue<V>::read(j, value, ctx);
            if (value < minimum) ctx.fail("expected a number of at least " + nlohmann::json(minimum).dump() + ", got " + j.dump());
            static_cast<T&>(c).*member = value;
          }};
}

// A component type known to content files.
struct ComponentType {
  std::string name;
  std::function<Component&(GameObject&)> create;
  std::function<bool(const Component&)> is;
  std::vector<ContentField> fields;
  const ContentField* findField(const std::string& fieldName) const;
};

// Every component type that content files may name, each registered once with its fields.
class ComponentRegistry {
 public:
  template <class T>
  void add(std::string name, std::vector<ContentField> fields = {}) {
    ComponentType type{name, [](GameObject& o) -> Component& { return o.addComponent<T>(); },
                       [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }, std::move(fields)};
    types_[name] = std::move(type);
  }
  const ComponentType* find(const std::string& name) const;

 private:
  std::map<std::string, ComponentType> types_;
};

}  // namespace engine
