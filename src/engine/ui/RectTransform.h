#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/ui/UiLayout.h"

namespace engine {

// The rectangle of a canvas object, placed in its parent's rectangle by anchors and offsets.
// anchorMin and anchorMax are fractions (0..1) of the parent rectangle, (0, 0) its bottom-left;
// equal anchors pin a point, different ones stretch with the parent. sizeDelta is the size beyond
// the distance between the anchors, anchoredPosition the offset of the pivot from the anchor
// point (the anchors' rectangle sampled at the pivot); both in reference pixels. pivot (0..1 of
// this rectangle) is also the centre of the object's own scale. An object under a canvas without
// a RectTransform takes its parent's rectangle.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  // This rectangle inside `parent`, then scaled about the pivot by the object's local scale (x, y);
  // its children measure with the scale times the local x scale.
  UiLayout placeIn(const UiLayout& parent) const;

  // Where `object` lies on a screen of that size, through its parents up to the nearest canvas.
  // An object with no canvas above it spans the screen at scale 1.
  static UiLayout layoutOf(const GameObject& object, float screenWidth, float screenHeight);
};

}  // namespace engine
