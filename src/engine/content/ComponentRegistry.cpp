/*
 * Looks up component types and their fields by exact, case-sensitive name; an unknown name gives
 * nullptr, which callers must check.
 */
#include "engine/content/ComponentRegistry.h"

namespace engine {

const ContentField* ComponentType::findField(const std::string& fieldName) const {
  for (const auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const ComponentType* ComponentRegistry::find(const std::string& name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

}  // namespace engine
