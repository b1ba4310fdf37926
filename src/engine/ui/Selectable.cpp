/*
 * Turns pointer events into a pressed state tied to one finger, reports a completed press through
 * clicked(), and tints the target graphic to match.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"

namespace engine {

bool Selectable::isInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (const CanvasGroup* group : o->getComponents<CanvasGroup>())
      if (group->enabled() && !group->interactable) return false;
  return true;
}

void Selectable::onPointerDown(const PointerEvent& event) {
  // A second finger is ignored while one is down, so the first keeps the press.
  if (!isInteractable() || pressed_) return;
  pressed_ = true;
  pressedFinger_ = event.fingerId;
}

void Selectable::onPointerUp(const PointerEvent& event) {
  if (!pressed_ || event.fingerId != pressedFinger_) return;
  // Cleared before clicked() runs, so its code already sees the control released.
  pressed_ = false;
  pressedFinger_ = -1;
  // A touch that slid off the control before lifting is no click.
  if (event.overPressedObject && isInteractable()) clicked();
}

void Selectable::lateUpdate() {
  if (UiImage* graphic = targetGraphic.get())
    graphic->tint = !isInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Selectable::onDisable() {
  // With the press forgotten, the finger's later lift returns early in onPointerUp and makes no
  // click.
  pressed_ = false;
  pressedFinger_ = -1;
  if (UiImage* graphic = targetGraphic.get()) graphic->tint = normalColor;
}

}  // namespace engine
