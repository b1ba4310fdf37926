/*
 * Reports content errors at the current file and JSON pointer, and turns reference strings into
 * objects and components. resolveComponent lets resolveObject find the object, then takes the
 * first fitting component in attachment order. Both depend on the ids in the FileScope, so they
 * belong in deferred calls, after the file's objects are registered. A failed lookup throws, so
 * callers need no null check.
 */
#include "engine/content/ReadContext.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/GameObject.h"

namespace engine {

void ReadContext::fail(const std::string& expected) const { throw ContentError(scope_.file, pointer_, expected); }

GameObject* ReadContext::resolveObject(const std::string& reference) const {
  // The caller must have checked for the leading '@', which is dropped unseen. "@7/Arm/Hand:Type"
  // becomes "7/Arm/Hand", then id "7" and path "Arm/Hand". The first ':' ends the path, so ids and
  // child names holding one cannot be referenced.
  std::string body = reference.substr(1);
  size_t colon = body.find(':');
  if (colon != std::string::npos) body = body.substr(0, colon);
  size_t slash = body.find('/');
  std::string id = body.substr(0, slash);
  auto it = scope_.ids.find(id);
  if (it == scope_.ids.end()) fail("expected the id of an object in this file, got \"" + reference + "\"");
  GameObject* object = it->second;
  if (slash != std::string::npos) {
    Transform* t = object->transform().find(body.substr(slash + 1));
    if (!t) fail("expected a child path that exists, got \"" + reference + "\"");
    object = &t->gameObject();
  }
  return object;
}

Component* ReadContext::resolveComponent(const std::string& reference,
                                         const std::function<bool(const Component&)>& accepts,
                                         const std::string& typeName) const {
  GameObject* object = resolveObject(reference);
  size_t colon = reference.find(':');
  if (colon != std::string::npos) {
    std::string type = reference.substr(colon + 1);
    const ComponentType* registered = library_.registry().find(type);
    if (!registered) fail("expected a registered component type after ':', got \"" + type + "\"");
    // Both tests must pass: the type named after ':' may be registered and present, yet not fit
    // the field being filled.
    for (const auto& c : object->components())
      if (registered->is(*c) && accepts(*c)) return c.get();
    fail("expected a " + type + " on the object named by \"" + reference + "\"");
  }
  for (const auto& c : object->components())
    if (accepts(*c)) return c.get();
  fail("expected " + typeName + " on the object named by \"" + reference + "\"");
}

}  // namespace engine
