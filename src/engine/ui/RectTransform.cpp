/*
 * Turns anchors, offsets and scale into screen rectangles. placeIn() does one step from parent to
 * child, and layoutOf() repeats it from the nearest canvas or the hierarchy's root down to the
 * object.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

UiLayout RectTransform::placeIn(const UiLayout& parent) const {
  const ScreenRect& p = parent.rect;
  const float k = parent.scale;
  float minX = p.x + anchorMin.x * p.width, minY = p.y + anchorMin.y * p.height;
  float maxX = p.x + anchorMax.x * p.width, maxY = p.y + anchorMax.y * p.height;
  // Anchors are fractions of the parent, sizeDelta is in reference pixels: a parent 400 wide,
  // anchors 0 to 1, sizeDelta -40 and k 2 give 400 - 80 = 320.
  float width = maxX - minX + sizeDelta.x * k;
  float height = maxY - minY + sizeDelta.y * k;
  float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x * k;
  float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y * k;

  Vec3 s = transform().localScale();
  width *= s.x;
  height *= s.y;
  // Taking the pivot's share off the scaled size keeps the pivot point in place as the object
  // scales.
  return {{pivotX - pivot.x * width, pivotY - pivot.y * height, width, height}, k * s.x};
}

UiLayout RectTransform::layoutOf(const GameObject& object, float screenWidth, float screenHeight) {
  // A canvas spans the screen whatever its ancestors are, so the climb stops here.
  if (const Canvas* canvas = object.getComponent<Canvas>()) return canvas->rootLayout(screenWidth, screenHeight);
  UiLayout parent = object.parent() ? layoutOf(*object.parent(), screenWidth, screenHeight)
                                    : UiLayout{{0, 0, screenWidth, screenHeight}, 1};
  if (const RectTransform* rect = object.getComponent<RectTransform>()) return rect->placeIn(parent);
  // An object without a rect transform passes its parent's layout on unchanged.
  return parent;
}

}  // namespace engine
