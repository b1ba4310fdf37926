#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace engine {

void ScrollRect::update() {
  RectTransform* moved = content.get();
  if (!moved) return;
  Input& input = runtime().system<Input>();
  const float width = static_cast<float>(input.screenWidth()), height = static_cast<float>(input.screenHeight());
  const UiLayout viewport = RectTransform::layoutOf(gameObject(), width, height);
  const float scale = viewport.scale > 0 ? viewport.scale : 1;

  motion_.decelerationRate = decelerationRate;
  motion_.wheelStep = wheelStep;
  motion_.setMaxOffset(moved->sizeDelta.y - viewport.rect.height / scale);
  // Game code may have placed the content since the last frame: carry on from there.
  if (!synced_ || moved->anchoredPosition.y != lastWritten_) motion_.setOffset(moved->anchoredPosition.y);
  synced_ = true;

  const float dt = runtime().time().unscaledDeltaTime;
  for (const Touch& touch : input.touches()) {
    const ScreenRect& r = viewport.rect;
    if (finger_ < 0 && touch.phase == TouchPhase::Began) {
      if (touch.position.x >= r.x && touch.position.x <= r.right() && touch.position.y >= r.y && touch.position.y <= r.top() &&
          !coveredAt(touch.position)) {
        finger_ = touch.fingerId;
        touchStartY_ = touch.position.y;
      }
      continue;
    }
    if (touch.fingerId != finger_) continue;
    if (!motion_.dragging() && std::fabs(touch.position.y - touchStartY_) > dragThreshold) {
      motion_.beginDrag(touchStartY_ / scale);
      // A drag that began on a button of the list is no tap on it.
      runtime().system<PointerRouter>().cancel(touch.fingerId, touch.position);
    }
    if (motion_.dragging()) motion_.drag(touch.position.y / scale, dt);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      motion_.endDrag();
      finger_ = -1;
    }
  }
  if (input.wheelNotches() != 0) motion_.wheel(input.wheelNotches());
  motion_.step(dt);

  moved->anchoredPosition.y = motion_.offset();
  lastWritten_ = moved->anchoredPosition.y;
}

// Something outside the view (a bar or a box over it) is the topmost target there.
bool ScrollRect::coveredAt(Vec2 position) const {
  UiImage* hit = runtime().system<PointerRouter>().raycast(position);
  if (!hit) return false;
  for (const GameObject* o = &hit->gameObject(); o; o = o->parent())
    if (o == &gameObject()) return false;
  return true;
}

void ScrollRect::onDisable() {
  motion_.endDrag();
  finger_ = -1;
  synced_ = false;
}

}  // namespace engine
