/*
 * Turns JSON content files into game objects. rescan() indexes the content folder, resolve() maps
 * a resource path to a file through that index, and document() parses a file and caches the tree.
 * buildScene() and instantiatePrefab() are the ways into a build: both open a creation batch,
 * reset the object count and descend through buildObject(), which calls itself for children
 * through applyCommon() and goes through instantiateInto() for prefabs. Each file gets its own
 * FileScope of ids and postponed references, resolved once its objects exist. Bad content throws a
 * ContentError, and catch blocks on the way out destroy what was built.
 */
#include "engine/content/ContentLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Bounds prefabs inside prefabs, so one that names itself ends in a ContentError instead of
// recursing until the stack runs out.
constexpr int kMaxPrefabDepth = 16;

// Builds a document as the library's own parser does, but keeps where and why parsing failed.
struct LocatingParser : nlohmann::detail::json_sax_dom_parser<json> {
  using nlohmann::detail::json_sax_dom_parser<json>::json_sax_dom_parser;
  // Number of bytes read when parsing failed, the offending one included; parseText() turns it
  // into a line and column.
  std::size_t at = 0;
  std::string what;
  template <class Exception>
  bool parse_error(std::size_t position, const std::string&, const Exception& error) {
    at = position;
    what = error.what();
    // Returning false stops the parser, and sax_parse() then returns false to parseText().
    return false;
  }
};

// Parses JSON text. A failure (bad syntax, or a number too large for a double) names the line and
// column where the text goes wrong.
json parseText(const std::string& text, const std::string& file) {
  json parsed;
  LocatingParser handler(parsed, false);
  if (json::sax_parse(text, &handler)) return parsed;
  // "[json.exception.out_of_range.406] number overflow parsing '1e400'", or for syntax
  // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ...".
  std::string why = handler.what.substr(handler.what.find(']') + 2);
  // The parser's own position is cut off, since the message below gives one worked out from the
  // offset; number errors carry no position of their own. What remains starts at "syntax error".
  if (why.starts_with("parse error at line")) why = why.substr(why.find(": ") + 2);
  const std::size_t end = std::min(handler.at, text.size());
  const std::size_t lineStart = text.rfind('\n', end == 0 ? 0 : end - 1);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
  const std::size_t column = lineStart == std::string::npos ? end : end - lineStart - 1;
  throw ContentError(file, "", "expected valid JSON (line " + std::to_string(line) + ", column " + std::to_string(column) +
                                   ": " + why + ")");
}

std::string lower(std::string s) {
  // The lambda takes unsigned char because tolower() is undefined for negative values, which plain
  // char can hold for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Creation batch that closes even when building throws.
struct BatchGuard {
  Runtime& runtime;
  explicit BatchGuard(Runtime& r) : runtime(r) { runtime.beginCreationBatch(); }
  ~BatchGuard() { runtime.endCreationBatch(); }
};

// Keys an object may have; buildObject() rejects others, so a misspelled key is an error rather
// than silently ignored. "comment" is accepted but not read.
const char* kObjectKeys[] = {"id", "name", "active", "position", "rotation", "scale", "components", "children",
                             "prefab", "set", "comment", "layer"};
}  // namespace

ContentLibrary::ContentLibrary(Runtime& runtime, std::string root)
    : runtime_(runtime), root_(std::move(root)), registry_(std::make_unique<ComponentRegistry>()) {
  registerEngineComponents(*registry_);
  rescan();
}

// Defined here because deleting the ComponentRegistry held by unique_ptr needs its full
// definition.
ContentLibrary::~ContentLibrary() = default;

// Rebuilds the file index from the disk. A missing folder leaves it empty, and an error while
// stepping ends the walk with the files found so far, as the error_code overloads do not throw.
// Documents already parsed stay cached.
void ContentLibrary::rescan() {
  files_.clear();
  std::error_code ec;
  if (!fs::is_directory(root_, ec)) return;
  // The walk names every file as the folder's path followed by the file's own: the rest of the
  // name is its path in the library, with no look at the disk for each file (which the web build's
  // file system makes slow).
  const std::string base = fs::path(root_).generic_string();
  for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string rel = it->path().generic_string();
    if (rel.starts_with(base)) {
      rel.erase(0, base.size());
      // Removes the separator whether or not root_ ends in a slash: with root "content",
      // "content/Music/Track1.ogg" becomes "Music/Track1.ogg".
      rel.erase(0, rel.find_first_not_of('/'));
    } else {
      rel = fs::relative(it->path(), root_, ec).generic_string();
    }
    // The key is lower case so lookups ignore case; the value keeps the real spelling, which a
    // case-sensitive file system needs to open the file. Of two names differing only in case, the
    // later one visited wins.
    files_[lower(rel)] = rel;
  }
}

std::optional<std::string> ContentLibrary::resolve(const std::string& resourcePath, const std::string& extension) const {
  std::string key = lower(resourcePath);
  // A resource path never climbs out of the content folder.
  if (key.find("..") != std::string::npos) return std::nullopt;
  // The path with the extension added is tried first, then the path as given. "Prefabs/Tree" finds
  // "prefabs/tree.json" at once, while "Prefabs/Tree.json" is found by the second lookup.
  auto it = files_.find(key + lower(extension));
  if (it == files_.end()) it = files_.find(key);
  if (it == files_.end()) return std::nullopt;
  return root_ + "/" + it->second;
}

// Returns the scene's library path without ".json" and in the file's own spelling, so "level1" can
// give "Scenes/Act1/Level1". Nothing is returned when no scene matches or a short name fits
// several.
std::optional<std::string> ContentLibrary::findScene(const std::string& pathOrName) const {
  std::string key = lower(pathOrName);
  if (key.size() > 5 && key.ends_with(".json")) key.resize(key.size() - 5);
  if (key.find("..") != std::string::npos) return std::nullopt;
  auto strip = [](const std::string& rel) { return rel.substr(0, rel.size() - 5); };
  // A full library path is tried first and cannot be ambiguous, but it counts only under Scenes/,
  // so a prefab's path is not taken for a scene.
  auto it = files_.find(key + ".json");
  if (it != files_.end() && lower(it->second).starts_with("scenes/")) return strip(it->second);
  // A bare name matches a scene file of that name anywhere under Scenes/, when it is unique.
  std::optional<std::string> found;
  for (const auto& [k, rel] : files_) {
    if (!k.starts_with("scenes/") || !k.ends_with(".json")) continue;
    std::string stem = k.substr(k.rfind('/') + 1);
    stem.resize(stem.size() - 5);
    // Matches either the bare file name or the path below Scenes/: "act1/level1" has a slash, so
    // no stem equals it, but it fits "scenes/act1/level1.json".
    if (stem == key || k == "scenes/" + key + ".json") {
      if (found) return std::nullopt;  // ambiguous
      found = strip(rel);
    }
  }
  return found;
}

// The returned reference points into documents_, a std::map, so it survives the insertion of other
// documents while nested prefabs load. It is valid until its own entry is erased. A failed load
// caches nothing, so the next call tries again.
const json& ContentLibrary::document(const std::string& resourcePath) {
  auto cached = documents_.find(lower(resourcePath));
  if (cached != documents_.end()) return cached->second;
  auto file = resolve(resourcePath, ".json");
  if (!file) throw ContentError(resourcePath, "", "expected a content file at this resource path");
  std::ifstream in(*file, std::ios::binary);
  if (!in) throw ContentError(*file, "", "expected a readable file");
  // One read of the whole file: copying it through the stream buffer goes character by character,
  // which the web build pays for dearly (each character a guarded call).
  in.seekg(0, std::ios::end);
  // tellg() gives -1 on failure, which the test below catches. An empty file passes that test and
  // is then rejected by the parser.
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  if (size < 0 || !in.read(text.data(), size)) throw ContentError(*file, "", "expected a readable file");
  json parsed = parseText(text, *file);
  if (!parsed.is_object()) throw ContentError(*file, "", "expected a JSON object");
  return documents_.emplace(lower(resourcePath), std::move(parsed)).first->second;
}

// Runs once the file's objects are built, so a postponed reference can meet an id that stands
// later in the file. The list is moved out first, so a callback that adds to the scope cannot
// invalidate the loop.
void ContentLibrary::resolveReferences(FileScope& scope) {
  auto pending = std::move(scope.pendingReferences);
  scope.pendingReferences.clear();
  for (auto& resolve : pending) resolve();
}

void ContentLibrary::buildScene(const std::string& canonicalPath) {
  const json& doc = document(canonicalPath);
  // Counts objects over the whole build, nested prefabs included, so it is reset at the entry
  // points and not in instantiateInto().
  objectsBuilt_ = 0;
  FileScope scope;
  scope.file = *resolve(canonicalPath, ".json");
  if (!doc.contains("objects") || !doc["objects"].is_array())
    throw ContentError(scope.file, "/objects", "expected an array of objects");
  // A scene is built once per load, unlike prefabs: its parsed tree (several times the file's size)
  // goes once the build and its creation batch are over, rather than waiting for a next load.
  struct Forget {
    std::map<std::string, json>& documents;
    std::string key;
    ~Forget() { documents.erase(key); }
  } forget{documents_, lower(canonicalPath)};
  // Must stay declared after forget: locals are destroyed in reverse order, so the batch closes
  // while the parsed tree still exists.
  BatchGuard batch(runtime_);
  std::vector<Ref<GameObject>> built;
  try {
    const json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
      built.emplace_back(buildObject(objects[i], nullptr, scope, "/objects/" + std::to_string(i), 0));
    resolveReferences(scope);
  } catch (...) {
    // Holds the top-level objects finished before the failure; the one that failed in
    // buildObject() never got into the list.
    for (auto& o : built) runtime_.destroy(o.get());
    throw;
  }
}

// Has no surrounding file to blame in errors, so the resource path itself stands in with an empty
// pointer. Unlike a scene's, the prefab's parsed tree stays cached for the next instance.
GameObject* ContentLibrary::instantiatePrefab(const std::string& resourcePath, GameObject* parent) {
  BatchGuard batch(runtime_);
  objectsBuilt_ = 0;
  return instantiateInto(resourcePath, parent, 0, resourcePath, "");
}

GameObject* ContentLibrary::instantiateInto(const std::string& resourcePath, GameObject* parent, int depth,
                                            const std::string& fromFile, const std::string& pointer) {
  if (depth > kMaxPrefabDepth) throw ContentError(fromFile, pointer, "expected prefabs nested less than 16 deep");
  const json& doc = document(resourcePath);
  // A fresh scope for each instance keeps its ids apart from those of the enclosing file and of
  // other instances, so the same prefab can be placed many times without a duplicate id.
  FileScope scope;
  scope.file = *resolve(resourcePath, ".json");
  if (!doc.contains("root") || !doc["root"].is_object())
    throw ContentError(scope.file, "/root", "expected the prefab's root object");
  GameObject* root = nullptr;
  try {
    root = buildObject(doc["root"], parent, scope, "/root", depth);
    resolveReferences(scope);
  } catch (...) {
    // root is set only once buildObject() has returned, so this destroys a finished tree whose
    // references failed to resolve.
    if (root) runtime_.destroy(root);
    throw;
  }
  return root;
}

GameObject* ContentLibrary::buildObject(const json& j, GameObject* parent, FileScope& scope, const std::string& pointer,
                                        int depth) {
  if (!j.is_object()) throw ContentError(scope.file, pointer, "expected an object");
  // Bounds on what one file may make the loader build: its depth (each level is a call) and the
  // objects of the whole build, prefab instances included.
  struct Nesting {
    // The destructor lowers the level on exceptions too. Otherwise later builds would start too
    // deep, and the tests for nesting_ == 1 that decide who cleans up would fail.
    int& level;
    explicit Nesting(int& l) : level(l) { ++level; }
    ~Nesting() { --level; }
  } nesting(nesting_);
  if (nesting_ > kMaxNesting)
    throw ContentError(scope.file, pointer, "expected objects nested at most " + std::to_string(kMaxNesting) + " deep");
  // A prefab instance counts once for its own entry and once for each object in the prefab: a root
  // with two children adds 4.
  if (++objectsBuilt_ > kMaxObjects)
    throw ContentError(scope.file, pointer, "expected at most " + std::to_string(kMaxObjects) + " objects in one build");
  for (const auto& [key, value] : j.items()) {
    if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys))
      throw ContentError(scope.file, pointer + "/" + key,
                         "expected one of id, name, active, layer, position, rotation, scale, components, children, prefab, set");
  }
  // Branches off before an object is created, since the prefab's root becomes the object and the
  // keys here are applied on top of it.
  if (j.contains("prefab")) return buildPrefabInstance(j, parent, scope, pointer, depth);
  if (j.contains("set")) throw ContentError(scope.file, pointer + "/set", "expected \"set\" only on a prefab instance");
  std::string name = "GameObject";
  if (j.contains("name")) {
    if (!j["name"].is_string()) throw ContentError(scope.file, pointer + "/name", "expected a string");
    name = j["name"].get<std::string>();
  }
  GameObject& object = runtime_.createObject(name, parent);
  try {
    applyCommon(j, object, scope, pointer, depth);
  } catch (...) {
    // The outermost object of the build (or of a top-level prefab instance) takes everything built
    // below it along.
    if (nesting_ == 1 || !parent) runtime_.destroy(&object);
    throw;
  }
  return &object;
}

GameObject* ContentLibrary::buildPrefabInstance(const json& j, GameObject* parent, FileScope& scope,
                                                const std::string& pointer, int depth) {
  if (!j["prefab"].is_string()) throw ContentError(scope.file, pointer + "/prefab", "expected a resource path");
  const std::string path = j["prefab"].get<std::string>();
  // Checked here although document() would also throw, so that the error names the file and
  // pointer that hold the bad reference.
  if (!resolve(path, ".json"))
    throw ContentError(scope.file, pointer + "/prefab", "expected the resource path of a prefab, got \"" + path + "\"");
  // Only entering a prefab raises the depth; plain children pass it on unchanged.
  GameObject* object = instantiateInto(path, parent, depth + 1, scope.file, pointer + "/prefab");
  try {
    applyInstance(j, *object, scope, pointer, depth);
  } catch (...) {
    if (nesting_ == 1) runtime_.destroy(object);
    throw;
  }
  return object;
}

void ContentLibrary::applyInstance(const json& j, GameObject& instance, FileScope& scope, const std::string& pointer,
                                   int depth) {
  GameObject* object = &instance;
  if (j.contains("name")) {
    if (!j["name"].is_string()) throw ContentError(scope.file, pointer + "/name", "expected a string");
    object->setName(j["name"].get<std::string>());
  }
  // Comes before the overrides, so "set" can also address components and children that this
  // instance adds itself.
  applyCommon(j, *object, scope, pointer, depth);
  if (j.contains("set")) {
    const json& set = j["set"];
    if (!set.is_object()) throw ContentError(scope.file, pointer + "/set", "expected an object of overrides");
    for (const auto& [key, value] : set.items()) {
      std::string where = pointer + "/set/" + key;
      // Split at the last dot, then at the last slash: "Arm/Hand/Light.range" gives the child path
      // "Arm/Hand", type "Light" and field "range". Dots in child names therefore do no harm, and
      // without a slash the instance's root is meant.
      size_t dot = key.rfind('.');
      if (dot == std::string::npos) throw ContentError(scope.file, where, "expected a key \"[Child/Path/]Type.field\"");
      std::string target = key.substr(0, dot);
      std::string fieldName = key.substr(dot + 1);
      GameObject* holder = object;
      size_t slash = target.rfind('/');
      std::string typeName = target;
      if (slash != std::string::npos) {
        Transform* t = object->transform().find(target.substr(0, slash));
        if (!t) throw ContentError(scope.file, where, "expected a child path that exists in the prefab");
        holder = &t->gameObject();
        typeName = target.substr(slash + 1);
      }
      const ComponentType* type = registry_->find(typeName);
      if (!type) throw ContentError(scope.file, where, "expected a registered component type, got \"" + typeName + "\"");
      Component* component = nullptr;
      // The first match is the one changed, so a second component of the same type on that object
      // cannot be reached. is() tests with dynamic_cast, so a derived type matches as well.
      for (const auto& c : holder->components())
        if (type->is(*c)) {
          component = c.get();
          break;
        }
      if (!component) throw ContentError(scope.file, where, "expected a " + typeName + " on that object");
      const ContentField* field = type->findField(fieldName);
      if (!field) throw ContentError(scope.file, where, "expected a field of " + typeName + ", got \"" + fieldName + "\"");
      // The value is read in the scope of the file that wrote the override, not that of the
      // prefab, which ended with instantiateInto().
      field->read(*component, value, ReadContext(*this, scope, where));
    }
  }
}

// Applies the keys that plain objects and prefab instances share. An absent key changes nothing,
// so an instance keeps the prefab's value for it.
void ContentLibrary::applyCommon(const json& j, GameObject& object, FileScope& scope, const std::string& pointer,
                                 int depth) {
  if (j.contains("id")) {
    if (!j["id"].is_string()) throw ContentError(scope.file, pointer + "/id", "expected a string");
    std::string id = j["id"].get<std::string>();
    // Ids are registered before components and children are read. On a prefab instance the id
    // belongs to the enclosing file and names the instance's root.
    if (scope.ids.count(id)) throw ContentError(scope.file, pointer + "/id", "expected an id used once in the file");
    scope.ids[id] = &object;
  }
  ReadContext ctx(*this, scope, pointer);
  Transform& t = object.transform();
  if (j.contains("position")) {
    Vec3 p;
    ContentValue<Vec3>::read(j["position"], p, ctx.at("position"));
    t.setLocalPosition(p);
  }
  if (j.contains("rotation")) {
    Quat q;
    ContentValue<Quat>::read(j["rotation"], q, ctx.at("rotation"));
    t.setLocalRotation(q);
  }
  if (j.contains("scale")) {
    // A single number scales all axes alike: 2 means {2, 2, 2}.
    if (j["scale"].is_number()) {
      const float s = readContentFloat(j["scale"], ctx.at("scale"));
      t.setLocalScale({s, s, s});
    } else {
      Vec3 s;
      ContentValue<Vec3>::read(j["scale"], s, ctx.at("scale"));
      t.setLocalScale(s);
    }
  }
  if (j.contains("layer")) {
    int layer = 0;
    ContentValue<int>::read(j["layer"], layer, ctx.at("layer"));
    object.setLayer(layer);
  }
  if (j.contains("components")) {
    // On a prefab instance these are added to the components the prefab already has; changing an
    // existing one takes "set".
    const json& components = j["components"];
    if (!components.is_array()) throw ContentError(scope.file, pointer + "/components", "expected an array");
    for (size_t i = 0; i < components.size(); ++i)
      addComponent(components[i], object, scope, pointer + "/components/" + std::to_string(i));
  }
  if (j.contains("children")) {
    const json& children = j["children"];
    if (!children.is_array()) throw ContentError(scope.file, pointer + "/children", "expected an array");
    // Children share this file's scope, so an id must be unique across the whole tree. The growing
    // pointer, such as "/objects/2/children/0", locates errors.
    for (size_t i = 0; i < children.size(); ++i)
      buildObject(children[i], &object, scope, pointer + "/children/" + std::to_string(i), depth);
  }
  // Deactivated last, so the whole subtree exists before its creation is held back.
  if (j.contains("active")) {
    bool active = true;
    ContentValue<bool>::read(j["active"], active, ctx.at("active"));
    object.setActive(active);
  }
}

void ContentLibrary::addComponent(const json& j, GameObject& object, FileScope& scope, const std::string& pointer) {
  if (!j.is_object()) throw ContentError(scope.file, pointer, "expected a component object");
  if (!j.contains("type") || !j["type"].is_string())
    throw ContentError(scope.file, pointer + "/type", "expected the component type's name");
  std::string typeName = j["type"].get<std::string>();
  const ComponentType* type = registry_->find(typeName);
  if (!type) throw ContentError(scope.file, pointer + "/type", "expected a registered component type, got \"" + typeName + "\"");
  Component& component = type->create(object);
  // nlohmann::json keeps keys sorted by name, so fields are read in that order and not the file's;
  // a field's reader must not count on another having run.
  for (const auto& [key, value] : j.items()) {
    if (key == "type" || key == "comment") continue;
    ReadContext ctx(*this, scope, pointer + "/" + key);
    // Handled for every component type before the field lookup, so a registered field named
    // "enabled" would not be reached from here.
    if (key == "enabled") {
      bool enabled = true;
      ContentValue<bool>::read(value, enabled, ctx);
      component.setEnabled(enabled);
      continue;
    }
    const ContentField* field = type->findField(key);
    // field is dereferenced right after this, so fail() must not return.
    if (!field) ctx.fail("expected a field of " + typeName + ", got \"" + key + "\"");
    field->read(component, value, ctx);
  }
  // A second pass over the type's own fields, because the loop above sees only the keys that are
  // present. Null counts as missing, and contains() must come first, since operator[] on a const
  // object requires the key to exist.
  for (const ContentField& field : type->fields) {
    if (field.required && (!j.contains(field.name) || j[field.name].is_null()))
      throw ContentError(scope.file, pointer + "/" + field.name, "expected " + field.name + ", which a " + typeName + " needs");
  }
}

}  // namespace engine
