#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A bar above a character: the fill shows the remaining fraction of hitpoints inside the
// background's frame, emptying from its left end towards its right.
class HealthBar : public engine::Component {
 public:
  engine::Ref<engine::GameObject> healthBarProgress;  // the fill
  engine::Ref<engine::GameObject> healthBarBG;        // the background; its X scale sets the frame

  // Measures the frame and fills it: the full width is the background's X scale less a border on
  // each side as wide as the one above and below the fill (half their Y scales' difference).
  void reset();
  // The fill's X scale = full width x value (the remaining fraction, 1 = full, held to 0..1), its
  // left end kept at the frame's left end; immediate.
  void setProgress(float value);
  // Multiplies the bar object's own local X scale.
  void setScaling(float scaling);

  void start() override { reset(); }

 private:
  float maxWidth = 0;
  float leftEnd = 0;  // the full fill's left end, in the bar's local X
  float targetScale = 0;
};
