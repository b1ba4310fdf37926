#pragma once

namespace engine {

class Runtime;

// An engine service that needs the frame's moments (physics, input). One instance of each kind per
// runtime, created on first use through Runtime::system<T>().
class RuntimeSystem {
 public:
  virtual ~RuntimeSystem() = default;
  // Before anything else in a frame.
  virtual void frameBegin() {}
  // After every component's physics-step call; `dt` is the fixed step.
  virtual void fixedStep(float /*dt*/) {}
  // After end-of-frame destruction and scene changes.
  virtual void frameEnd() {}
};

}  // namespace engine
