#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"

namespace engine {

GameObject::GameObject(Runtime& runtime, std::string name)
    : runtime_(runtime), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::parent() const {
  Transform* p = transform_.parent();
  return p ? &p->gameObject() : nullptr;
}

bool GameObject::activeInHierarchy() const {
  // Asked for every component several times a frame: kept until an activation or a parent changes
  // anywhere in the runtime.
  const uint64_t now = runtime_.hierarchyChangeCount();
  if (activeKnownAt_ != now) {
    const GameObject* up = parent();
    activeInHierarchy_ = activeSelf_ && (!up || up->activeInHierarchy());
    activeKnownAt_ = now;
  }
  return activeInHierarchy_;
}

bool GameObject::persistent() const {
  const GameObject* root = this;
  while (root->parent()) root = root->parent();
  return root->persistent_;
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_) return;
  bool before = activeInHierarchy();
  activeSelf_ = active;
  runtime_.noteHierarchyChange();
  bool after = activeInHierarchy();
  if (before != after) propagateActivation(after);
}

void GameObject::propagateActivation(bool nowActive) {
  if (destroyPending_ && nowActive) return;
  if (nowActive) {
    if (!awoken_) {
      // Inside a creation batch the batch delivers it in order.
      if (runtime_.batchDepth_ > 0) {
        runtime_.queueCreation(*this);
        return;
      }
      runtime_.deliverCreation(*this);
      return;  // deliverCreation covers the subtree
    }
    // Index loop: a creation call may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!c->alive()) continue;
      if (!c->awoken_) {
        // Added while the object was inactive: its creation call is due now.
        runtime_.deliverComponentCreation(*c);
      } else if (c->enabled_ && !c->enableDelivered_) {
        c->enableDelivered_ = true;
        c->onEnable();
      }
    }
  } else {
    for (auto& c : components_) {
      if (c->alive() && c->enableDelivered_) {
        c->enableDelivered_ = false;
        c->onDisable();
      }
    }
  }
  // Children copied: hooks may re-parent.
  auto children = transform_.children();
  for (Transform* child : children) {
    GameObject& o = child->gameObject();
    if (o.activeSelf_) o.propagateActivation(nowActive);
  }
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  runtime_.componentAttached(c);
}

}  // namespace engine
