/*
 * Recomputes the target's visibility from the screens every frame.
 */
#include "ui/common/HiddenBehindScreens.h"

#include <algorithm>

#include "engine/core/GameObject.h"

void HiddenBehindScreens::lateUpdate() {
  if (!target) return;
  const bool covered = std::any_of(screens.begin(), screens.end(), [](const auto& s) { return s && s->activeSelf(); });
  // Equal flags mean the wrong state, covered but shown or uncovered but hidden; otherwise
  // setActive is not called.
  if (target->activeSelf() == covered) target->setActive(!covered);
}
