#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DebugLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Tweens.h"

namespace engine {

class ContentLibrary;
class Platform;
class RoutineScheduler;

// The engine runtime: owns every scene object, runs the frame, and hands out the services components
// need (time, log, clock, random numbers, data directory, content, platform). Single-threaded.
//
// Frame order (tick): systems' frameBegin (input); pending start calls; zero or more fixed steps
// (every component's fixedUpdate, then the systems' fixedStep, i.e. physics); pending start calls;
// update; routines resume; tweens and delayed calls advance; lateUpdate; the draw callback; then
// end-of-frame work (deferred destruction, scene change) and the systems' frameEnd.
class Runtime {
 public:
  // `contentRoot` is the folder holding Scenes/, prefabs/ and the other content.
  explicit Runtime(std::string contentRoot);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // ---- objects ----
  // A new root object (or child of `parent`), active, with its creation call delivered at once
  // (or at the end of the current creation batch).
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Destroys the object and its subtree at the end of the frame, or after `delaySeconds` of scaled time.
  void destroy(GameObject* object, float delaySeconds = 0);
  void destroy(Component* component);
  // The first object with this name, active ones only unless `includeInactive`.
  GameObject* find(const std::string& name, bool includeInactive = false) const;
  // The first live component of type T on an object active in the hierarchy (any object when
  // `includeInactive`), in creation order.
  template <class T>
  T* findFirst(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (!o->alive() || o->destroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->template getComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> findAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (!o->alive() || o->destroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
      for (T* t : o->template getComponents<T>()) out.push_back(t);
    }
    return out;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Objects created between begin and end get their creation calls at the end, in creation order,
  // all before any start call. Batches nest.
  void beginCreationBatch();
  void endCreationBatch();

  // ---- content and scenes ----
  ContentLibrary& content() { return *content_; }
  // Instantiates the prefab at a resource path ("prefabs/UI/LoadingScreen"). On bad content logs one
  // line and returns nullptr.
  GameObject* instantiate(const std::string& resourcePath, GameObject* parent = nullptr);
  // Loads a scene at the end of the frame: path case-insensitive without extension, or a bare
  // unique scene name. An unknown scene logs one line and keeps the current one.
  void loadScene(const std::string& path);
  // Loads a scene now (at start-up, outside a frame). Returns false and logs on failure.
  bool loadSceneNow(const std::string& path);
  // Canonical path of the active scene ("Scenes/Levels/L_1"), empty before the first load.
  const std::string& activeScenePath() const { return activeScenePath_; }
  bool sceneExists(const std::string& path) const;

  // ---- the frame ----
  void tick(float unscaledDeltaSeconds);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Tweens& tweens() { return tweens_; }
  RoutineScheduler& routines() { return *routines_; }
  void setDrawCallback(std::function<void()> draw) { draw_ = std::move(draw); }
  // App focus and quit, delivered to every live component.
  void deliverFocus(bool focused);
  void deliverQuit();

  // The one instance of an engine system kind, created on first use.
  template <class S>
  S& system() {
    auto it = systems_.find(std::type_index(typeid(S)));
    if (it == systems_.end()) {
      auto created = std::make_unique<S>(*this);
      S& ref = *created;
      systemOrder_.push_back(created.get());
      systems_.emplace(std::type_index(typeid(S)), std::move(created));
      return ref;
    }
    return static_cast<S&>(*it->second);
  }

  // ---- services ----
  DebugLog& log() { return log_; }
  Clock& clock() { return *clock_; }
  void setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
  Random& random() { return *random_; }
  void setRandom(std::unique_ptr<Random> random) { random_ = std::move(random); }
  const std::string& dataDirectory() const { return dataDirectory_; }
  // Also points the desktop platform services (analytics log, reminder file) at it.
  void setDataDirectory(std::string dir);
  Platform& platform() { return *platform_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  bool shadowsEnabled() const { return shadowsEnabled_; }

  // Goes up whenever any transform of this runtime changes (position, rotation, scale or parent):
  // systems that mirror transforms (physics) compare it to skip re-reading what did not move.
  uint64_t transformChangeCount() const { return transformChanges_; }
  uint64_t noteTransformChange() { return ++transformChanges_; }
  // Goes up whenever an object is activated or deactivated or changes parent: objects keep their
  // activeInHierarchy while it stands still.
  uint64_t hierarchyChangeCount() const { return hierarchyChanges_; }
  void noteHierarchyChange() { ++hierarchyChanges_; }
  // Goes up whenever a component is enabled or disabled.
  void noteEnableChange() { ++enableChanges_; }
  void setShadowsEnabled(bool enabled) { shadowsEnabled_ = enabled; }

 private:
  friend class GameObject;
  friend class Component;

  void registerObject(std::unique_ptr<GameObject> object);
  void queueCreation(GameObject& object);
  void deliverCreation(GameObject& object);
  void componentAttached(Component& component);
  void deliverComponentCreation(Component& component);
  void runPendingStarts();
  void runFixedSteps();
  // Calls fn on every started, live, active and enabled component of `list`, in creation order.
  template <class Fn>
  void forEachRunning(const std::vector<Component*>& list, Fn&& fn);
  // Calls `hook` (fixedUpdate, update or lateUpdate) on every running component of its list, then
  // drops from the list those whose hook turned out to be the empty default (its `emptyBit`).
  void runHook(int list, unsigned char emptyBit, void (Component::*hook)());
  // Enters a component that starts into the hook lists, in its creation place.
  void addHooked(Component& c);
  void advanceDelayedDestruction();
  void destroyPending();
  void destroyNow(GameObject& object);
  void destroyComponentNow(Component& component);
  void compact();
  // Removes from `list` (in creation order) the entries whose target(entry) is one of `gone`
  // (sorted by serial number).
  template <class List, class Item, class Target>
  static void removeSorted(List& list, const std::vector<Item*>& gone, Target target);
  void performSceneChange();
  void unloadScene();

  std::string contentRoot_;
  std::unique_ptr<ContentLibrary> content_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;   // creation order
  // The started components whose fixedUpdate, update or lateUpdate (lists 0, 1, 2) was not found
  // empty, in creation order (by Component::serial_).
  std::vector<Component*> hooked_[3];
  uint64_t componentSerials_ = 0, objectSerials_ = 0;
  std::vector<Ref<Component>> startQueue_;
  std::vector<GameObject*> creationBatch_;
  int batchDepth_ = 0;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    float remaining;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::unordered_map<std::type_index, std::unique_ptr<RuntimeSystem>> systems_;
  std::vector<RuntimeSystem*> systemOrder_;
  std::string activeScenePath_;
  std::string pendingScene_;
  bool sceneChangePending_ = false;
  float fixedAccumulator_ = 0;
  std::function<void()> draw_;

  Time time_;
  Tweens tweens_;
  DebugLog log_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Random> random_;
  std::string dataDirectory_ = ".";
  int targetFrameRate_ = -1;
  bool shadowsEnabled_ = true;
  uint64_t transformChanges_ = 0;
  uint64_t hierarchyChanges_ = 0;
  uint64_t enableChanges_ = 0;
  // Whether components were queued for their start call since the last pass over the queue, and
  // the change counts when that pass began: while nothing was queued and neither count moved, the
  // components still waiting (inactive or disabled) cannot start.
  bool startsQueued_ = false;
  uint64_t startsCheckedAtHierarchy_ = ~uint64_t{0}, startsCheckedAtEnable_ = ~uint64_t{0};
  bool compactNeeded_ = false;  // something was destroyed since the last compact
  // What was destroyed since the last compact.
  std::vector<Component*> destroyedComponents_;
  std::vector<GameObject*> destroyedObjects_;
};

}  // namespace engine
