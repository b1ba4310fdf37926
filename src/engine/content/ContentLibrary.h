#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ComponentRegistry;
class Runtime;
class GameObject;
struct FileScope;

// The game's content under one root folder: resource paths, parsed documents, scenes and prefabs.
//
// A scene file is {"objects": [OBJECT...]}; a prefab file is {"root": OBJECT}. An OBJECT is
//   {"id", "name", "active", "position", "rotation" (Euler degrees), "scale" (number or 3 numbers),
//    "components": [{"type": "Name", "enabled": bool, <field>: value...}], "children": [OBJECT...]}
// or a prefab instance {"prefab": "prefabs/Path", <the same keys>, "set": {"[Child/Path/]Type.field": value}}.
// References are "@id" (an object of the same file), "@id/Child/Path" (a descendant by names) and
// "@id:Type" / "@id/Child:Type" (a component); a component field given "@id" takes the first component
// of its type on that object. Every failure is a ContentError naming file, JSON pointer and expectation.
class ContentLibrary {
 public:
  // Limits of one build (a scene, or a prefab instantiated by the game), prefabs within it included.
  static constexpr int kMaxNesting = 64;        // objects within objects
  static constexpr int kMaxObjects = 50000;     // objects made

  ContentLibrary(Runtime& runtime, std::string root);
  ~ContentLibrary();

  const std::string& root() const { return root_; }
  ComponentRegistry& registry() { return *registry_; }
  const ComponentRegistry& registry() const { return *registry_; }

  // The file for a resource path ("Sound/2D/tap" with ".wav"), matched case-insensitively; nullopt
  // when missing. Returns the full path.
  std::optional<std::string> resolve(const std::string& resourcePath, const std::string& extension) const;
  // The canonical path ("Scenes/Levels/L_1") of a scene named by path or by a unique bare name.
  std::optional<std::string> findScene(const std::string& pathOrName) const;
  // Parsed JSON of a resource (".json"), cached; a scene's until it has been built. Throws ContentError.
  const nlohmann::json& document(const std::string& resourcePath);

  // Builds the objects of a scene (canonical path) inside one creation batch. Throws ContentError.
  void buildScene(const std::string& canonicalPath);
  // Instantiates a prefab as a root object (or under `parent`). Throws ContentError.
  GameObject* instantiatePrefab(const std::string& resourcePath, GameObject* parent);
  // Re-reads the folder (after files were added).
  void rescan();
  // Whether more files are still on their way into the folder (a page's content fetched after the
  // game starts): a file missing meanwhile may yet come, so a lookup that fails is tried again
  // later rather than reported. `contentArrived` re-reads the folder and ends the wait.
  bool arriving() const { return arriving_; }
  void setArriving(bool arriving) { arriving_ = arriving; }
  void contentArrived() {
    rescan();
    arriving_ = false;
  }

 private:
  GameObject* buildObject(const nlohmann::json& j, GameObject* parent, FileScope& scope, const std::string& pointer,
                          int depth);
  GameObject* buildPrefabInstance(const nlohmann::json& j, GameObject* parent, FileScope& scope,
                                  const std::string& pointer, int depth);
  // The name, common keys and "set" overrides of a prefab instance onto the instantiated object.
  void applyInstance(const nlohmann::json& j, GameObject& instance, FileScope& scope, const std::string& pointer,
                     int depth);
  void applyCommon(const nlohmann::json& j, GameObject& object, FileScope& scope, const std::string& pointer,
                   int depth);
  void addComponent(const nlohmann::json& j, GameObject& object, FileScope& scope, const std::string& pointer);
  GameObject* instantiateInto(const std::string& resourcePath, GameObject* parent, int depth,
                              const std::string& fromFile, const std::string& pointer);
  static void resolveReferences(FileScope& scope);

  Runtime& runtime_;
  std::string root_;
  // Held apart so that this header needs neither the registry's field readers nor the JSON library.
  std::unique_ptr<ComponentRegistry> registry_;
  // lower-case relative path (with extension) -> relative path as on disk
  std::map<std::string, std::string> files_;
  bool arriving_ = false;
  std::map<std::string, nlohmann::json> documents_;
  int nesting_ = 0;       // objects of the build under way that are being built
  int objectsBuilt_ = 0;  // objects the build under way has made
};

// Registers the engine's own component types (physics, rendering, audio, canvas).
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace engine
