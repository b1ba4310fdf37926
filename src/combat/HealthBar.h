#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A bar above a character: the fill's local X scale shows the remaining fraction of hitpoints.
class HealthBar : public engine::Component {
 public:
  engine::Ref<engine::GameObject> healthBarProgress;  // the fill
  engine::Ref<engine::GameObject> healthBarBG;        // the background; its X scale sets the full width

  // Full width = background X scale x 1.05; the fill is set to it.
  void reset();
  // The fill's X scale = full width x value (the remaining fraction, 1 = full); immediate, unclamped.
  void setProgress(float value);
  // Multiplies the bar object's own local X scale.
  void setScaling(float scaling);

  void start() override { reset(); }

 private:
  float maxWidth = 0;
  float targetScale = 0;
};
