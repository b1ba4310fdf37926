#pragma once
#include "engine/core/Component.h"

namespace engine {

// Fades a part of the canvas: alpha multiplies the colours of this object and everything below it
// (groups further up multiply too). blocksRaycasts and interactable are for pointer routing.
class CanvasGroup : public Component {
 public:
  float alpha = 1;  // 0..1
  bool blocksRaycasts = true;
  bool interactable = true;
};

}  // namespace engine
