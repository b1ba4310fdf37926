#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class UiImage;

// The shared part of the canvas controls (Button, Toggle): whether the control takes taps, its
// pressed state, and a tint of its target graphic for the normal, pressed and disabled looks
// (multiplying the graphic's own colour, refreshed after every frame's updates).
class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Ref<UiImage> targetGraphic;  // the image tinted; none: no tint
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

  // Takes a tap now: `interactable`, active and enabled, and every enabled CanvasGroup above it
  // (itself included) interactable.
  bool isInteractable() const;
  // A pointer went down on it and has not come up yet.
  bool isPressed() const { return pressed_; }

  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void lateUpdate() override;
  void onDisable() override;

 protected:
  // A pointer down and up on this control while it took taps.
  virtual void clicked() {}

 private:
  bool pressed_ = false;
  int pressedFinger_ = -1;
};

}  // namespace engine
