#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

float Canvas::scaleFactor(float screenWidth, float screenHeight) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float byWidth = screenWidth / referenceResolution.x;
  if (scaleMode == CanvasScaleMode::MatchWidth) return byWidth;
  return std::min(byWidth, screenHeight / referenceResolution.y);
}

UiLayout Canvas::rootLayout(float screenWidth, float screenHeight) const {
  return {{0, 0, screenWidth, screenHeight}, scaleFactor(screenWidth, screenHeight)};
}

}  // namespace engine
