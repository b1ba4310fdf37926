#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/ui/ScrollMotion.h"

namespace engine {

class RectTransform;

// A vertical scroll view: its own rectangle is the viewport and `content` the rectangle scrolled in
// it, anchored at the viewport's top. The content's anchoredPosition.y is the scroll offset (0 shows
// its top; it grows as the content moves up) and may also be set by game code between frames.
// A touch that begins in the viewport (where nothing outside the view lies on top) and moves further
// than dragThreshold pixels drags the content one to one, which then coasts and slows down; the
// control it began on then sees no tap; the mouse wheel scrolls by steps. Unscaled time: a
// paused game still scrolls.
class ScrollRect : public Component {
 public:
  Ref<RectTransform> content;
  float decelerationRate = 0.135f;  // speed kept after 1 s of coasting
  float wheelStep = 150;            // reference units per wheel notch
  float dragThreshold = 12;         // screen pixels before a touch becomes a drag

  float offset() const { return motion_.offset(); }
  bool dragging() const { return motion_.dragging(); }

  void update() override;
  void onDisable() override;

 private:
  bool coveredAt(Vec2 position) const;

  ScrollMotion motion_;
  int finger_ = -1;         // the touch being followed, -1 none
  float touchStartY_ = 0;   // screen pixels
  bool synced_ = false;
  float lastWritten_ = 0;
};

}  // namespace engine
