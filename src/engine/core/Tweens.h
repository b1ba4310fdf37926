#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// Tweens and delayed calls, advanced between frames on the main thread. Each is bound to an
// optional guard (the life token of its target or owner): when the guard dies the tween or call is
// dropped without running. Scaled time by default.
class Tweens {
 public:
  using Handle = int;
  // The library's default easing: out-quad, 1 - (1 - t)^2.
  static float easeOutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

  // Tweens the object's uniform local scale from its current x scale to `to` over `duration` s.
  Handle scale(GameObject& target, float to, float duration);
  // Tweens any float property from get() to `to` over `duration` s.
  Handle value(std::shared_ptr<LifeToken> guard, std::function<float()> get, std::function<void(float)> set,
               float to, float duration);
  // Runs `fn` after `seconds`; counts real (unscaled) seconds when `realTime`.
  Handle delayedCall(float seconds, std::function<void()> fn, std::shared_ptr<LifeToken> guard = nullptr,
                     bool realTime = false);
  void cancel(Handle handle);
  bool running(Handle handle) const;
  size_t count() const { return items_.size(); }

  // Advances every tween and delayed call by the frame's scaled and real elapsed time.
  void advance(float scaledDelta, float unscaledDelta);
  void clear() { items_.clear(); }

 private:
  struct Item {
    Handle id;
    std::weak_ptr<LifeToken> guard;
    bool guarded;
    bool realTime;
    float elapsed = 0;
    float duration;
    // Tween: start value captured when the tween is created.
    float from = 0, to = 0;
    std::function<void(float)> set;
    std::function<void()> call;
  };
  bool guardAlive(const Item& item) const;
  std::vector<Item> items_;
  Handle lastId_ = 0;
};

}  // namespace engine
