#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

// At start-up sizes secondaryButton after mainButton: its size (relative to its anchors) becomes
// mainButton's width times sizeModifierX and height times sizeModifierY, in reference pixels.
class ButtonScaler : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> mainButton;
  engine::Ref<engine::RectTransform> secondaryButton;
  float sizeModifierY = 1;
  float sizeModifierX = 1;

  void start() override;
};
