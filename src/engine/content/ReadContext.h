#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ComponentRegistry;
class ContentLibrary;
class GameObject;
class Component;

// The ids of one content file and the references waiting for the whole file to exist.
struct FileScope {
  std::string file;
  std::map<std::string, GameObject*> ids;
  std::vector<std::function<void()>> pendingReferences;
};

// Where a value is read from, for error messages and reference resolution.
class ReadContext {
 public:
  ReadContext(ContentLibrary& library, FileScope& scope, std::string pointer)
      : library_(library), scope_(scope), pointer_(std::move(pointer)) {}

  ReadContext at(const std::string& key) const { return ReadContext(library_, scope_, pointer_ + "/" + key); }
  ReadContext at(size_t index) const { return at(std::to_string(index)); }
  const std::string& pointer() const { return pointer_; }
  const std::string& file() const { return scope_.file; }
  ContentLibrary& library() const { return library_; }
  FileScope& scope() const { return scope_; }

  [[noreturn]] void fail(const std::string& expected) const;
  // Runs `resolve` once every object of the file exists.
  void defer(std::function<void()> resolve) const { scope_.pendingReferences.push_back(std::move(resolve)); }
  // "@id", "@id/Child/Path": the object; throws a ContentError when it does not exist.
  GameObject* resolveObject(const std::string& reference) const;
  // "@id[/path]:TypeName" or "@id[/path]" with a component type check done by the caller.
  Component* resolveComponent(const std::string& reference, const std::function<bool(const Component&)>& accepts,
                              const std::string& typeName) const;

 private:
  ContentLibrary& library_;
  FileScope& scope_;
  std::string pointer_;
};

}  // namespace engine
