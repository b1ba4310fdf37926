/*
 * Staggers the lit stars of a display: play shrinks each one at once and queues a delayed call
 * that grows it past its remembered size, then a nested call that brings it back. Nothing is
 * stored in the class; the callbacks carry the star, size and pitch themselves.
 */
#include "ui/level/StarLanding.h"

#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "ui/level/LevelStar.h"
#include "ui/level/LevelStars.h"

void StarLanding::play(LevelStars& stars) {
  engine::Tweens& tweens = stars.runtime().tweens();
  int landed = 0;
  for (engine::GameObject* star : {stars.star1.get(), stars.star2.get(), stars.star3.get()}) {
    const LevelStar* lit = star ? star->getComponent<LevelStar>() : nullptr;
    // Unlit stars are skipped before landed advances, so they leave no gap in the timing: a third
    // lit star starts at 0.4 + 2 x 0.3 = 1.0 s with pitch 1.24.
    if (!lit || !lit->isActive) continue;
    const float size = star->transform().localScale().x;
    star->transform().setLocalScale(engine::Vec3::one() * 0.0f);
    const float pitch = 1.0f + 0.12f * static_cast<float>(landed);
    const engine::Ref<engine::GameObject> target = star;
    tweens.delayedCall(
        kFirstDelay + kStep * static_cast<float>(landed),
        [target, size, pitch] {
          engine::GameObject* s = target.get();
          if (!s) return;
          engine::Tweens& t = s->runtime().tweens();
          t.scale(*s, size * kOvershoot, kGrowSeconds);
          t.delayedCall(kGrowSeconds, [target, size] {
            if (engine::GameObject* o = target.get()) o->runtime().tweens().scale(*o, size, kSettleSeconds);
          }, s->lifeToken());
          if (s->activeInHierarchy() && AudioManager::instance)
            AudioManager::instance->playClip(AudioManager::instance->clip(AudioManager::kStarClip), 0.6f, pitch);
        },
        star->lifeToken());
    ++landed;
  }
}
