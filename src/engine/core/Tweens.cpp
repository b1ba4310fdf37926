/*
 * Keeps tweens and delayed calls in one list, told apart by whether an item has a setter. Starting
 * one appends an item and returns its id as the handle. advance() then adds elapsed time to the
 * items, runs setters or due calls, and removes finished or orphaned items after the loop.
 */
#include "engine/core/Tweens.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Tweens::Handle Tweens::scale(GameObject& target, float to, float duration) {
  Transform* t = &target.transform();
  return value(
      target.lifeToken(), [t] { return t->localScale().x; },
      [t](float s) { t->setLocalScale({s, s, s}); }, to, duration);
}

Tweens::Handle Tweens::value(std::shared_ptr<LifeToken> guard, std::function<float()> get,
                             std::function<void(float)> set, float to, float duration) {
  // get() runs once, here, so later outside changes to the value do not shift the start. The
  // guarded flag is stored because an expired weak_ptr looks the same as one that never had a
  // guard.
  Item item{++lastId_, guard, guard != nullptr, false, 0, duration, get(), to, std::move(set), nullptr};
  items_.push_back(std::move(item));
  return lastId_;
}

Tweens::Handle Tweens::delayedCall(float seconds, std::function<void()> fn, std::shared_ptr<LifeToken> guard,
                                   bool realTime) {
  Item item{++lastId_, guard, guard != nullptr, realTime, 0, seconds, 0, 0, nullptr, std::move(fn)};
  items_.push_back(std::move(item));
  return lastId_;
}

void Tweens::cancel(Handle handle) {
  std::erase_if(items_, [handle](const Item& i) { return i.id == handle; });
}

bool Tweens::running(Handle handle) const {
  return std::any_of(items_.begin(), items_.end(), [handle](const Item& i) { return i.id == handle; });
}

bool Tweens::guardAlive(const Item& item) const {
  if (!item.guarded) return true;
  auto token = item.guard.lock();
  return token && token->alive;
}

void Tweens::advance(float scaledDelta, float unscaledDelta) {
  // Items started by callbacks during this pass begin on the next frame.
  size_t count = items_.size();
  std::vector<Handle> finished;
  // The second bound matters when a callback cancels items and the list shrinks.
  for (size_t i = 0; i < count && i < items_.size(); ++i) {
    Item& item = items_[i];
    if (!guardAlive(item)) {
      finished.push_back(item.id);
      continue;
    }
    item.elapsed += item.realTime ? unscaledDelta : scaledDelta;
    float t = item.duration > 0 ? std::min(item.elapsed / item.duration, 1.0f) : 1.0f;
    if (item.set) {
      // The setter is copied because it may start a tween, and growing items_ would move the
      // function while it runs. From 1 to 3 at half time, easing gives 0.75, so v is 2.5.
      auto set = item.set;
      float v = item.from + (item.to - item.from) * easeOutQuad(t);
      if (t >= 1.0f) finished.push_back(item.id);
      set(v);
    } else if (t >= 1.0f) {
      finished.push_back(item.id);
      auto call = std::move(item.call);
      call();  // may add items: `item` is not used after this
    }
  }
  // Erasing by id holds even if callbacks shifted positions. Until here, running() still reports a
  // finishing item.
  std::erase_if(items_, [&](const Item& i) {
    return std::find(finished.begin(), finished.end(), i.id) != finished.end();
  });
}

}  // namespace engine
