#pragma once
#include <vector>

#include "engine/content/ContentEnumRange.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Runtime;

// How a canvas turns its reference resolution into screen pixels.
enum class CanvasScaleMode {
  MatchSmaller = 0,  // the smaller of width/referenceWidth and height/referenceHeight: all of it fits
  MatchWidth = 1,    // width/referenceWidth: the reference width always spans the screen
};
template <>
struct ContentEnumRange<CanvasScaleMode> {
  static constexpr int first = 0, last = 1;
};

// A screen-space canvas: the root of an interface drawn over the 3D scene. Its rectangle is the
// whole screen; the rect transforms below it measure offsets and sizes in reference pixels, which
// the scale factor turns into screen pixels. Canvases are drawn in ascending sortingOrder, then in
// creation order. A canvas below another canvas is drawn as part of the outer one (and again
// spans the whole screen). A canvas makes sure the runtime routes touches to the interface.
class Canvas : public Component {
 public:
  Vec2 referenceResolution{1080, 1920};  // portrait, pixels
  CanvasScaleMode scaleMode = CanvasScaleMode::MatchSmaller;
  int sortingOrder = 0;

  // Screen pixels per reference pixel on a screen of that size (1 for a degenerate reference).
  float scaleFactor(float screenWidth, float screenHeight) const;
  // The whole screen, with the scale factor.
  UiLayout rootLayout(float screenWidth, float screenHeight) const;

  // The enabled canvases active in the hierarchy and not nested in another, in drawing order.
  static std::vector<Canvas*> drawOrder(const Runtime& runtime);

  void awake() override;
};

}  // namespace engine
