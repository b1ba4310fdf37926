/*
 * Drives the frame and the life cycle of scene objects, from creation calls through start calls
 * and per-frame hooks to destruction and release. Creation wakes components and puts them in a
 * start queue; a component enters the hook lists once it is active and enabled, and from then on
 * tick can call it. Destruction has stages: destroy() flags and queues, destroyPending() delivers
 * the last calls and empties the references, and compact() unlinks and frees. The runtime's lists
 * stay in creation order by serial number, which compact() relies on for its binary searches.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Routine.h"
#include "engine/platform/Platform.h"

namespace engine {

Runtime::Runtime(std::string contentRoot)
    : contentRoot_(std::move(contentRoot)),
      routines_(std::make_unique<RoutineScheduler>()),
      clock_(std::make_unique<SystemClock>()),
      random_(std::make_unique<Random>(Random::deviceSeed())) {
  // Built in the body because both take the runtime itself: by now every other member exists.
  content_ = std::make_unique<ContentLibrary>(*this, contentRoot_);
  platform_ = std::make_unique<Platform>(*this);
}

Runtime::~Runtime() {
  // Suspended routines and tweens go before the objects they may refer to.
  routines_->clear();
  tweens_.clear();
  // Objects go first so their components can still reach the systems while being freed.
  objects_.clear();
  components_.clear();
  for (auto& list : hooked_) list.clear();
  systems_.clear();
}

void Runtime::setDataDirectory(std::string dir) {
  dataDirectory_ = std::move(dir);
  platform_->dataDirectoryChanged(dataDirectory_);
}

// ---------------------------------------------------------------- objects

GameObject& Runtime::createObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& object = *owned;
  // The parent is linked before any creation call, so awake already sees the final hierarchy, and
  // an object under an inactive parent gets no creation call here.
  if (parent) object.transform().setParent(&parent->transform(), false);
  registerObject(std::move(owned));
  if (object.activeInHierarchy()) {
    if (batchDepth_ > 0)
      queueCreation(object);
    else
      deliverCreation(object);
  }
  return object;
}

void Runtime::registerObject(std::unique_ptr<GameObject> object) {
  object->serial_ = ++objectSerials_;
  objects_.push_back(std::move(object));
}

void Runtime::queueCreation(GameObject& object) { creationBatch_.push_back(&object); }

void Runtime::beginCreationBatch() { ++batchDepth_; }

void Runtime::endCreationBatch() {
  // Only the outermost end delivers; an inner one just lowers the depth.
  if (--batchDepth_ > 0) return;
  std::vector<GameObject*> batch;
  // Emptied by swap because an awake call may open a batch of its own, which then fills a fresh
  // list instead of the one being walked.
  batch.swap(creationBatch_);
  std::vector<Ref<GameObject>> refs(batch.begin(), batch.end());
  for (auto& ref : refs) {
    GameObject* o = ref.get();
    // A queued child may already have been woken through its parent's delivery, and an earlier
    // awake call may have deactivated or destroyed it.
    if (o && !o->awoken_ && o->activeInHierarchy() && !o->destroyPending_) deliverCreation(*o);
  }
}

void Runtime::deliverCreation(GameObject& object) {
  Ref<GameObject> guard(&object);
  // Set before the loop so that a component added by an awake call is delivered at once by
  // componentAttached(); the loop then reaches it and skips it as already awoken.
  object.awoken_ = true;
  // Index loop: an awake call may add components.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.awoken_ || !c.alive()) continue;
    deliverComponentCreation(c);
    // The awake or enable call may have destroyed this object, after which its component list must
    // not be read.
    if (!guard) return;
  }
  // Works on a copy of the child list, held through references, because a child's awake call may
  // reparent or destroy its siblings.
  auto children = object.transform().children();
  std::vector<Ref<GameObject>> childRefs;
  for (Transform* t : children) childRefs.emplace_back(&t->gameObject());
  for (auto& ref : childRefs) {
    GameObject* child = ref.get();
    if (child && child->activeSelf_ && !child->awoken_ && child->activeInHierarchy()) deliverCreation(*child);
  }
}

void Runtime::componentAttached(Component& component) {
  components_.push_back(&component);
  component.serial_ = ++componentSerials_;
  GameObject& owner = component.gameObject();
  // On an object not yet awoken the component waits for deliverCreation(), which goes through the
  // whole component list.
  if (!owner.awoken_ || !owner.activeInHierarchy()) return;
  deliverComponentCreation(component);
}

void Runtime::deliverComponentCreation(Component& component) {
  GameObject& owner = component.gameObject();
  component.awoken_ = true;
  Ref<Component> guard(&component);
  component.awake();
  if (!guard) return;
  // Queued even when disabled or inactive: runPendingStarts() keeps it waiting until it can run.
  startQueue_.push_back(guard);
  startsQueued_ = true;
  // Tested after awake, which may have disabled the component or deactivated its owner. The
  // delivered flag keeps onEnable from coming twice and later decides whether onDisable is due.
  if (component.enabled_ && !component.enableDelivered_ && owner.activeInHierarchy()) {
    component.enableDelivered_ = true;
    component.onEnable();
  }
}

void Runtime::destroy(GameObject* object, float delaySeconds) {
  if (!object || !object->alive()) return;
  // A delayed request sets no pending flag, so the object stays findable until its time is up and
  // can still be destroyed sooner by another call.
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({Ref<GameObject>(object), delaySeconds});
    return;
  }
  if (object->destroyPending_) return;
  // The whole subtree is flagged at once, so find() skips it for the rest of the frame and a
  // separate destroy() on a child does nothing. Only the root is queued.
  object->visit(true, [](const GameObject& o) {
    const_cast<GameObject&>(o).destroyPending_ = true;
    return true;
  });
  destroyQueue_.emplace_back(object);
}

void Runtime::destroy(Component* component) {
  if (!component || !component->alive() || component->destroyPending_) return;
  component->destroyPending_ = true;
  componentDestroyQueue_.emplace_back(component);
}

GameObject* Runtime::find(const std::string& name, bool includeInactive) const {
  for (const auto& o : objects_) {
    if (!o->alive() || o->destroyPending_) continue;
    if (o->name() == name && (includeInactive || o->activeInHierarchy())) return o.get();
  }
  return nullptr;
}

void Runtime::advanceDelayedDestruction() {
  for (auto& d : delayedDestroys_) {
    d.remaining -= time_.deltaTime;
    // Called without a delay, so this only queues and does not grow the list being walked. With
    // 0.2 s frames, a delay of 0.5 s runs 0.3, 0.1, -0.1 and fires on the third pass.
    if (d.remaining <= 0 && d.object) destroy(d.object.get());
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.remaining <= 0 || !d.object; });
}

void Runtime::destroyPending() {
  // Destruction calls may queue more destruction; keep going until the queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Taken out of the member first, since onDisable and onDestroy may queue more; those entries
    // are handled in the next round of the outer loop.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components)
      if (Component* c = ref.get()) destroyComponentNow(*c);
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) destroyNow(*o);
  }
}

void Runtime::destroyComponentNow(Component& c) {
  // Last calls mirror the first ones: onDisable only if onEnable was delivered, onDestroy only if
  // awake was. The memory stays until compact(), though references turn empty here.
  if (c.enableDelivered_) {
    c.enableDelivered_ = false;
    c.onDisable();
  }
  if (c.awoken_) c.onDestroy();
  c.markDestroyed();
  destroyedComponents_.push_back(&c);
  compactNeeded_ = true;
}

void Runtime::destroyNow(GameObject& root) {
  // Gathered before any callback runs, because callbacks may change the hierarchy.
  std::vector<GameObject*> subtree;
  root.visit(true, [&](const GameObject& o) {
    subtree.push_back(const_cast<GameObject*>(&o));
    return true;
  });
  for (GameObject* o : subtree) {
    if (!o->alive()) continue;
    for (auto& c : o->components_) {
      if (!c->alive()) continue;
      destroyComponentNow(*c);
    }
  }
  // Objects are marked only after every component in the subtree had its last calls, so those
  // calls can still reach each other's objects through references.
  for (GameObject* o : subtree) {
    if (o->alive()) destroyedObjects_.push_back(o);
    o->markDestroyed();
  }
  compactNeeded_ = true;
  // Unlinks the root from a surviving parent, which would otherwise keep a pointer to a freed
  // child.
  root.transform().setParent(nullptr, false);
}

void Runtime::compact() {
  if (!compactNeeded_) return;
  compactNeeded_ = false;
  // The runtime's lists are in creation order: what was destroyed is found by its serial number,
  // and only the lists' tails from the first one found on are moved up, without reading the
  // objects and components that stay.
  std::vector<Component*> components;
  components.swap(destroyedComponents_);
  std::vector<GameObject*> objects;
  objects.swap(destroyedObjects_);
  const auto bySerial = [](const auto* a, const auto* b) { return a->serial_ < b->serial_; };
  std::sort(components.begin(), components.end(), bySerial);
  std::sort(objects.begin(), objects.end(), bySerial);
  // The raw-pointer lists are cleaned before anything is freed, because the search reads serial_
  // through their entries.
  removeSorted(components_, components, [](Component* c) { return c; });
  for (auto& list : hooked_) removeSorted(list, components, [](Component* c) { return c; });
  for (Component* c : components) {
    GameObject* owner = c->owner_;
    if (!owner->alive()) continue;  // goes whole below
    std::erase_if(owner->components_, [c](const std::unique_ptr<Component>& kept) { return kept.get() == c; });
  }
  // Children of destroyed roots are destroyed with them; detach survivors' links first.
  for (GameObject* o : objects) {
    for (Transform* child : o->transform().children()) {
      child->parent_ = nullptr;
      child->changed();
    }
    o->transform().children_.clear();
    o->transform().parent_ = nullptr;
  }
  // The parent links above were written directly, so the count is raised here to make objects
  // recompute their cached activeInHierarchy.
  noteHierarchyChange();
  // Frees the objects together with the components they still own. It comes last because the steps
  // above read both.
  removeSorted(objects_, objects, [](const std::unique_ptr<GameObject>& o) { return o.get(); });
}

// Closes the gaps in one pass. With serials 1 to 6 and 2 and 5 gone, write stops at the place of
// 2, then 3 and 4 move up, then 6, and the one leftover slot is erased, giving 1, 3, 4, 6.
template <class List, class Item, class Target>
void Runtime::removeSorted(List& list, const std::vector<Item*>& gone, Target target) {
  if (gone.empty()) return;
  const auto before = [&](const auto& entry, uint64_t serial) { return target(entry)->serial_ < serial; };
  auto write = list.end();  // where the next kept entry goes, once the first gone one is found
  auto read = list.begin();
  for (const Item* item : gone) {
    // Searching from read suffices because `gone` is sorted, and it is required: slots before read
    // may hold moved-from pointers that the comparison would dereference.
    auto at = std::lower_bound(read, list.end(), item->serial_, before);
    // Normal for the hook lists, which lack components that never started or whose hook was found
    // empty.
    if (at == list.end() || target(*at) != item) continue;  // not in this list
    if (write == list.end()) {
      write = at;
    } else {
      write = std::move(read, at, write);
    }
    read = at + 1;
  }
  if (write == list.end()) return;
  write = std::move(read, list.end(), write);
  list.erase(write, list.end());
}

// ---------------------------------------------------------------- content and scenes

GameObject* Runtime::instantiate(const std::string& resourcePath, GameObject* parent) {
  try {
    return content_->instantiatePrefab(resourcePath, parent);
  } catch (const ContentError& e) {
    log_.write(e.what());
    return nullptr;
  }
}

bool Runtime::sceneExists(const std::string& path) const { return content_->findScene(path).has_value(); }

void Runtime::loadScene(const std::string& path) {
  // A later request in the same frame replaces an earlier one.
  pendingScene_ = path;
  sceneChangePending_ = true;
}

bool Runtime::loadSceneNow(const std::string& path) {
  auto canonical = content_->findScene(path);
  if (!canonical) {
    log_.write("Scene not found: " + path);
    return false;
  }
  try {
    content_->document(*canonical);  // parse before unloading, so a bad file keeps the old scene
  } catch (const ContentError& e) {
    log_.write(e.what());
    return false;
  }
  unloadScene();
  // Set before the build, so creation calls made during it already read the new path.
  activeScenePath_ = *canonical;
  try {
    content_->buildScene(*canonical);
  } catch (const ContentError& e) {
    log_.write(e.what());
    // The old scene is already gone by now, so a failed build leaves no scene objects except
    // persistent roots and their children.
    unloadScene();
    return false;
  }
  return true;
}

void Runtime::unloadScene() {
  for (auto& o : objects_) {
    // Roots are enough, as destruction takes their subtrees along; persistent roots carry over to
    // the next scene.
    if (o->alive() && !o->parent() && !o->persistent() && !o->destroyPending_) destroy(o.get());
  }
  destroyPending();
  delayedDestroys_.clear();
  startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), [](const Ref<Component>& r) { return !r; }),
                    startQueue_.end());
  compact();
}

void Runtime::performSceneChange() {
  if (!sceneChangePending_) return;
  // A scene still on its way is loaded in the first frame after it has come.
  if (content_->arriving() && !content_->findScene(pendingScene_)) return;
  // The request is cleared before loading, so a loadScene() call made while the new scene is being
  // built survives and is handled in a later frame.
  sceneChangePending_ = false;
  std::string path = std::move(pendingScene_);
  loadSceneNow(path);
}

// ---------------------------------------------------------------- the frame

template <class Fn>
void Runtime::forEachRunning(const std::vector<Component*>& list, Fn&& fn) {
  // Components created during this pass wait for their start call.
  size_t count = list.size();
  // Indexed because a callback may add components and make the vector reallocate.
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // Cheapest tests first: most that do not run have not started (inactive since loading).
    if (c->started_ && c->enabled_ && c->alive() && c->owner_->activeInHierarchy()) fn(*c);
  }
}

void Runtime::addHooked(Component& c) {
  const auto earlier = [](const Component* a, const Component* b) { return a->serial_ < b->serial_; };
  for (auto& list : hooked_) {
    // Usually appends. A component that starts late goes back to its creation place: with 3 and 7
    // listed, serial 5 lands between them.
    if (list.empty() || list.back()->serial_ < c.serial_)
      list.push_back(&c);
    else
      list.insert(std::upper_bound(list.begin(), list.end(), &c, earlier), &c);
  }
}

void Runtime::runHook(int list, unsigned char emptyBit, void (Component::*hook)()) {
  bool foundEmpty = false;
  forEachRunning(hooked_[list], [&](Component& c) {
    (c.*hook)();
    foundEmpty = foundEmpty || (c.emptyHooks_ & emptyBit);
  });
  // Erased after the pass, so the indexes used by forEachRunning() do not shift under it.
  if (foundEmpty) std::erase_if(hooked_[list], [emptyBit](Component* c) { return (c->emptyHooks_ & emptyBit) != 0; });
}

void Runtime::runPendingStarts() {
  if (startQueue_.empty()) return;
  if (!startsQueued_ && hierarchyChanges_ == startsCheckedAtHierarchy_ && enableChanges_ == startsCheckedAtEnable_)
    return;
  // Reset and recorded before any start call, so whatever those calls queue, enable or activate
  // triggers another pass.
  startsQueued_ = false;
  startsCheckedAtHierarchy_ = hierarchyChanges_;
  startsCheckedAtEnable_ = enableChanges_;
  std::vector<Ref<Component>> pending;
  pending.swap(startQueue_);
  // Those that cannot start yet stay, in order, ahead of any queued by the start calls.
  size_t waiting = 0;
  for (size_t i = 0; i < pending.size(); ++i) {
    Component* c = pending[i].get();
    // References that are empty or already started are dropped simply by not being kept.
    if (!c || c->started_) continue;
    if (c->isActiveAndEnabled()) {
      c->started_ = true;
      // Listed before start() is called, and in all three lists; runHook() later removes it from
      // those where its hook proves empty.
      addHooked(*c);
      c->start();
    } else {
      if (waiting != i) pending[waiting] = std::move(pending[i]);
      ++waiting;
    }
  }
  pending.resize(waiting);
  for (auto& ref : startQueue_) pending.push_back(std::move(ref));
  startQueue_.swap(pending);
}

void Runtime::runFixedSteps() {
  fixedAccumulator_ += time_.deltaTime;
  const float step = time_.fixedDeltaTime;
  int steps = 0;
  float frameDelta = time_.deltaTime;
  // The small tolerance keeps float rounding from delaying a due step by a frame. A scaled 0.05 s
  // frame with a 0.02 s step runs two steps and carries about 0.01 s over.
  while (fixedAccumulator_ + 1e-6f >= step && steps < time_.maxFixedStepsPerFrame) {
    runPendingStarts();
    time_.inFixedStep = true;
    // Components read the fixed step as deltaTime during the step; the frame's value is put back
    // afterwards for update and the tweens.
    time_.deltaTime = step;
    runHook(0, Component::kEmptyFixedUpdate, &Component::fixedUpdate);
    for (RuntimeSystem* s : systemOrder_) s->fixedStep(step);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
    fixedAccumulator_ -= step;
    ++steps;
  }
  // A frame that needed more steps than allowed drops the rest rather than catching up later.
  if (steps == time_.maxFixedStepsPerFrame && fixedAccumulator_ > step) fixedAccumulator_ = 0;
  // The tolerance above can let a step run slightly early and leave a tiny negative remainder.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void Runtime::tick(float unscaledDeltaSeconds) {
  // Indexed because a system created on first use is appended to this list, possibly during these
  // calls.
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->frameBegin();
  // Only the scaled clock is clamped. A 1 s frame at timeScale 0.5 gives a deltaTime of about
  // 0.167, while the unscaled values advance by the full second.
  float dt = std::min(std::max(unscaledDeltaSeconds, 0.0f), time_.maximumDeltaTime);
  time_.unscaledDeltaTime = unscaledDeltaSeconds;
  time_.unscaledTime += unscaledDeltaSeconds;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  runPendingStarts();
  runFixedSteps();
  // Needed again because there may have been no fixed step, and the last one may have created or
  // enabled components that should start before update.
  runPendingStarts();
  runHook(1, Component::kEmptyUpdate, &Component::update);
  routines_->resumeAll();
  tweens_.advance(time_.deltaTime, time_.unscaledDeltaTime);
  runHook(2, Component::kEmptyLateUpdate, &Component::lateUpdate);
  if (draw_) draw_();

  // Runs before destroyPending(), so objects whose delay ends now go in this same frame.
  advanceDelayedDestruction();
  destroyPending();
  compact();
  performSceneChange();
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->frameEnd();
}

// Walks the full component list, since the hook lists omit components with empty hooks. Those not
// started, disabled or inactive get no call.
void Runtime::deliverFocus(bool focused) {
  forEachRunning(components_, [focused](Component& c) { c.onApplicationFocus(focused); });
}

void Runtime::deliverQuit() {
  forEachRunning(components_, [](Component& c) { c.onApplicationQuit(); });
}

}  // namespace engine
