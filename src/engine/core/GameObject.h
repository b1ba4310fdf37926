#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Runtime;

// A named scene object with a transform and components. The runtime owns every object; hold a
// Ref<GameObject> to keep a link that notices destruction.
class GameObject : public Object {
 public:
  GameObject(Runtime& runtime, std::string name);
  ~GameObject() override;

  Runtime& runtime() const { return runtime_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const;

  // Physics layer: 0 default, 2 ignore-raycast (queries against the default layers skip it).
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Activating an object whose creation call has not run yet runs it now (with its descendants).
  void setActive(bool active);

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  // The first live component of type T on this object, or nullptr.
  template <class T>
  T* getComponent() const {
    for (auto& c : components_) {
      if (c->alive() && !c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  // Calls fn(T&) for every live component of type T, in order, without making a list.
  template <class T, class Fn>
  void forEachComponent(Fn&& fn) const {
    for (auto& c : components_)
      if (c->alive() && !c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c.get())) fn(*t);
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (c->alive() && !c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first over this object and its descendants; inactive objects are skipped (with their
  // subtrees) unless `includeInactive`.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    visit(includeInactive, [&](const GameObject& o) {
      if (!found) found = o.getComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    visit(includeInactive, [&](const GameObject& o) {
      for (T* t : o.getComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Marks a root object (and so its subtree) to survive scene loads.
  void dontDestroyOnLoad() { persistent_ = true; }
  bool persistent() const;
  bool awoken() const { return awoken_; }
  bool destroyPending() const { return destroyPending_; }

  // Visits this object then its descendants depth-first; `fn` returns false to stop.
  template <class Fn>
  bool visit(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchyFast()) return true;
    if (!fn(*this)) return false;
    for (Transform* child : transform_.children()) {
      if (!child->gameObject().visit(includeInactive, fn)) return false;
    }
    return true;
  }

 private:
  friend class Runtime;
  friend class Component;
  void attach(std::unique_ptr<Component> component);
  bool activeInHierarchyFast() const { return activeSelf_ && (!parent() || parent()->activeInHierarchy()); }
  // Delivers the creation and enable calls to this subtree after it became active in the hierarchy.
  void propagateActivation(bool nowActive);

  Runtime& runtime_;
  std::string name_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool awoken_ = false;
  bool persistent_ = false;
  bool destroyPending_ = false;
  // activeInHierarchy as worked out at the runtime's hierarchy change count activeKnownAt_.
  mutable bool activeInHierarchy_ = false;
  mutable uint64_t activeKnownAt_ = ~uint64_t{0};
  uint64_t serial_ = 0;  // registration order in the runtime
};

}  // namespace engine
