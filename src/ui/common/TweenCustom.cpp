/*
 * Starts a scale tween and, if asked, schedules a second Zoom for the way back, storing each
 * handle in a shared ring.
 */
#include "ui/common/TweenCustom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Tweens.h"

void TweenCustom::Zoom(engine::GameObject* target, float duration, float targetScale, float resetSpeed) {
  if (zoomObjects.empty()) zoomObjects.assign(kSlots, 0);
  if (!target) return;
  engine::Tweens& tweens = target->runtime().tweens();
  zoomObjects[zoomCounter] = tweens.scale(*target, targetScale, duration);
  if (resetSpeed != -1) {
    const float back = target->transform().localScale().x;
    engine::Ref<engine::GameObject> ref(target);
    // The nested call passes -1 as its reset speed, which ends the chain after one return. It
    // takes a slot of its own, so a full pulse uses two.
    tweens.delayedCall(
        duration, [ref, resetSpeed, back] { Zoom(ref.get(), resetSpeed, back, -1); }, target->lifeToken());
  }
  // Wraps from slot 9 to 0, overwriting the oldest handle.
  zoomCounter = (zoomCounter + 1) % static_cast<int>(zoomObjects.size());
}

void TweenCustom::reset() {
  zoomObjects.clear();
  zoomCounter = 0;
}
