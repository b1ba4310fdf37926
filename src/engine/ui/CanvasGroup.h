#pragma once
#include "engine/core/Component.h"
#include "engine/core/Tweens.h"

namespace engine {

// Fades a part of the canvas: alpha multiplies the colours of this object and everything below it
// (groups further up multiply too); at alpha 0 nothing below is drawn or hit. blocksRaycasts off
// lets touches pass through everything below to what lies underneath; interactable off makes the
// controls below take no taps.
class CanvasGroup : public Component {
 public:
  float alpha = 1;  // 0..1
  bool blocksRaycasts = true;
  bool interactable = true;

  // Tweens alpha from its current value to `to` over `duration` seconds of scaled time with the
  // library's easing (stands still at time scale 0); dropped when the group is destroyed.
  Tweens::Handle tweenAlpha(float to, float duration);
};

}  // namespace engine
