/*
 * Computes the scale from reference pixels to screen pixels and lists the outermost canvases in
 * drawing order, the starting points for CanvasWalk.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/PointerRouter.h"

namespace engine {
namespace {
bool hasCanvasAbove(const GameObject& object) {
  for (const GameObject* p = object.parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return true;
  return false;
}
}  // namespace

float Canvas::scaleFactor(float screenWidth, float screenHeight) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float byWidth = screenWidth / referenceResolution.x;
  if (scaleMode == CanvasScaleMode::MatchWidth) return byWidth;
  // A 1080x1920 reference on a 2160x2880 screen gives min(2, 1.5) = 1.5, so the height decides.
  return std::min(byWidth, screenHeight / referenceResolution.y);
}

UiLayout Canvas::rootLayout(float screenWidth, float screenHeight) const {
  return {{0, 0, screenWidth, screenHeight}, scaleFactor(screenWidth, screenHeight)};
}

std::vector<Canvas*> Canvas::drawOrder(const Runtime& runtime) {
  std::vector<Canvas*> canvases;
  // The walk of the outer canvas reaches nested ones, so listing them too would visit them twice.
  for (Canvas* canvas : runtime.findAll<Canvas>())
    if (canvas->enabled() && !hasCanvasAbove(canvas->gameObject())) canvases.push_back(canvas);
  // Stability keeps canvases of equal sortingOrder in the order findAll returned them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

// Asking for the system is enough to have it created.
void Canvas::awake() { runtime().system<PointerRouter>(); }

}  // namespace engine
