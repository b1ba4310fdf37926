/*
 * Fades alpha through the runtime's tweens; the life token ties the tween to this group, whose
 * pointer both lambdas hold.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Runtime.h"

namespace engine {

Tweens::Handle CanvasGroup::tweenAlpha(float to, float duration) {
  return runtime().tweens().value(lifeToken(), [this] { return alpha; }, [this](float a) { alpha = a; }, to, duration);
}

}  // namespace engine
