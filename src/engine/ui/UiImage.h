#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// A picture filling its object's rectangle on the canvas: the sprite (a resource path to a PNG
// under content/, e.g. "Sprites/star"; empty: a plain rectangle) tinted by color. fillAmount
// (0..1) shows only the left part of it, for progress bars. raycastTarget marks it as a target
// for pointer routing. Named UiImage because engine::Image holds decoded pixels.
class UiImage : public Component {
 public:
  Color color{1, 1, 1, 1};
  std::string sprite;
  float fillAmount = 1;
  bool raycastTarget = true;
};

}  // namespace engine
