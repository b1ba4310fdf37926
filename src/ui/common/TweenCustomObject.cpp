/*
 * Starts a scale tween, records its handle and schedules the return through a callback that checks
 * a life token before it touches the instance.
 */
#include "ui/common/TweenCustomObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

void TweenCustomObject::Zoom(engine::GameObject* target, float duration, float targetScale, float resetSpeed) {
  if (!target) return;
  engine::Tweens& tweens = target->runtime().tweens();
  currentZoom = tweens.scale(*target, targetScale, duration);
  if (resetSpeed == -1) return;
  const float back = target->transform().localScale().x;
  engine::Ref<engine::GameObject> ref(target);
  // Held weakly, so a pending callback does not prolong the token; once the instance is destroyed,
  // the lock fails or alive is false.
  std::weak_ptr<engine::LifeToken> self = life_;
  tweens.delayedCall(
      duration,
      [this, self, ref, resetSpeed, back] {
        auto alive = self.lock();
        if (alive && alive->alive) {
          Zoom(ref.get(), resetSpeed, back, -1);
        } else if (ref) {
          // The instance is gone, so this branch uses only captured copies and records no handle
          // in currentZoom.
          ref->runtime().tweens().scale(*ref, back, resetSpeed);
        }
      },
      target->lifeToken());
}
