#pragma once
#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;
class Routine;

// A behaviour or a piece of data carried by a scene object. The runtime calls the virtual hooks at
// fixed moments of the frame; every hook has an empty default. The empty fixedUpdate, update and
// lateUpdate note that they were reached, so that the runtime stops calling a component's frame
// hooks that it never overrode (most components override none).
class Component : public Object {
 public:
  Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Runtime& runtime() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Starts a routine owned by this component; it stops when the component is destroyed or its object
  // is deactivated.
  void startRoutine(Routine routine);

  // Creation call: once, when the object is first active in the hierarchy.
  virtual void awake() {}
  virtual void onEnable() {}
  // Once, before the component's first frame (first physics step or first update, whichever is first).
  virtual void start() {}
  virtual void fixedUpdate() { emptyHooks_ |= kEmptyFixedUpdate; }
  virtual void update() { emptyHooks_ |= kEmptyUpdate; }
  virtual void lateUpdate() { emptyHooks_ |= kEmptyLateUpdate; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationFocus(bool /*focused*/) {}
  virtual void onApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  // Whether onEnable was delivered without a matching onDisable yet.
  bool enableDelivered_ = false;
  // The frame hooks found empty (kEmpty* bits).
  static constexpr unsigned char kEmptyFixedUpdate = 1, kEmptyUpdate = 2, kEmptyLateUpdate = 4;
  unsigned char emptyHooks_ = 0;
  uint64_t serial_ = 0;  // creation order in the runtime
};

}  // namespace engine
