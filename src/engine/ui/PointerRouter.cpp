/*
 * Turns the touches sampled by Input into pointer down and pointer up calls on canvas handlers.
 * frameBegin hit-tests a touch when it begins and files a Press under its finger id; that record,
 * not a new hit test, decides who receives the pointer up. onInterface and cancel read the same
 * map, so their answers depend on frameBegin having run. Finished presses are only marked there
 * and are erased by frameEnd.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

struct Hit {
  UiImage* image = nullptr;
  float groupAlpha = 0;
};

// Left and bottom edges count, right and top do not: a rectangle from x = 0 to 100 holds 0 but not
// 100, so two that share an edge never both claim a point on it.
bool contains(const ScreenRect& r, Vec2 p) { return p.x >= r.x && p.x < r.right() && p.y >= r.y && p.y < r.top(); }

// Each match overwrites the one before, so the last image visited wins. That is the topmost one
// only while the walk runs in drawing order.
Hit hitAt(const Runtime& runtime, Vec2 position, float screenWidth, float screenHeight) {
  Hit hit;
  CanvasWalk::visit(runtime, screenWidth, screenHeight, true, [&](const CanvasWalk::Node& node) {
    if (!node.blocksRaycasts) return;
    node.object.forEachComponent<UiImage>([&](UiImage& image) {
      if (image.enabled() && image.raycastTarget && contains(node.layout.rect, position)) hit = {&image, node.alpha};
    });
  });
  return hit;
}

}  // namespace

PointerRouter::PointerRouter(Runtime& runtime) : runtime_(runtime) {
  // Input samples the touches first: systems run their frame steps in creation order.
  runtime.system<Input>();
}

UiImage* PointerRouter::raycast(Vec2 position) const {
  const Input& input = runtime_.system<Input>();
  return hitAt(runtime_, position, static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight()))
      .image;
}

Component* PointerRouter::handlerAbove(GameObject* object) const {
  for (; object; object = object->parent()) {
    // An inactive object ends the search, whereas a disabled handler is merely passed over and the
    // climb goes on to the parent.
    if (!object->activeInHierarchy()) return nullptr;
    for (Component* c : object->getComponents<Component>())
      if (c->enabled() && dynamic_cast<PointerHandler*>(c)) return c;
  }
  return nullptr;
}

GameObject* PointerRouter::handlerObjectAt(Vec2 position) const {
  UiImage* image = raycast(position);
  Component* handler = image ? handlerAbove(&image->gameObject()) : nullptr;
  return handler ? &handler->gameObject() : nullptr;
}

bool PointerRouter::onInterface(int fingerId) const {
  auto it = presses_.find(fingerId);
  return it != presses_.end() && it->second.onInterface;
}

// The press itself stays in the map, so onInterface keeps its answer until the touch really ends.
void PointerRouter::cancel(int fingerId, Vec2 position) {
  auto it = presses_.find(fingerId);
  if (it == presses_.end() || it->second.ended) return;
  Component* c = it->second.handler.get();
  // Emptied before the call, so the touch's real end finds no handler and sends no second pointer
  // up.
  it->second.handler.reset();
  if (c && c->isActiveAndEnabled()) dynamic_cast<PointerHandler*>(c)->onPointerUp({fingerId, position, false});
}

void PointerRouter::frameEnd() {
  std::erase_if(presses_, [](const auto& entry) { return entry.second.ended; });
}

void PointerRouter::frameBegin() {
  Input& input = runtime_.system<Input>();
  const float w = static_cast<float>(input.screenWidth()), h = static_cast<float>(input.screenHeight());
  for (const Touch& touch : input.touches()) {
    if (touch.phase == TouchPhase::Began) {
      const Hit hit = hitAt(runtime_, touch.position, w, h);
      Press press;
      if (hit.image) {
        Component* handler = handlerAbove(&hit.image->gameObject());
        press.handler = handler;
        const auto* control = dynamic_cast<Selectable*>(handler);
        // Image alpha 0.5 under group alpha 0.5 gives 0.25 and holds the touch; image alpha 0
        // gives 0, and then only an interactable control holds it.
        const bool visible = hit.image->drawColor().a * hit.groupAlpha > 0;
        press.onInterface = visible || (control && control->isInteractable());
      }
      press.downAt = touch.position;
      // Stored before the handler runs, so a cancel or onInterface call made from onPointerDown
      // already finds this press. It also replaces an older press with the same finger id.
      presses_[touch.fingerId] = press;
      if (Component* c = press.handler.get())
        dynamic_cast<PointerHandler*>(c)->onPointerDown({touch.fingerId, touch.position, false});
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      auto it = presses_.find(touch.fingerId);
      if (it == presses_.end()) continue;
      if (it->second.ended) continue;
      // Kept until the end of the frame: components reading this frame's touches still ask.
      it->second.ended = true;
      Component* c = it->second.handler.get();
      // The handler may have been destroyed, disabled or cancelled since the pointer down; the
      // press is still marked as ended.
      if (!c || !c->isActiveAndEnabled()) continue;
      bool over = false;
      // A canceled touch skips this test and is reported as not over, wherever it was.
      if (touch.phase == TouchPhase::Ended) {
        const Vec2 moved = touch.position - it->second.downAt;
        // Squared lengths avoid a root: a move of (6, 8) gives 100, within 144, and still taps;
        // (9, 12) gives 225 and needs the hit test below.
        over = moved.x * moved.x + moved.y * moved.y <= kTapSlop * kTapSlop;
        if (!over)
          if (const Hit end = hitAt(runtime_, touch.position, w, h); end.image)
            over = handlerAbove(&end.image->gameObject()) == c;
      }
      dynamic_cast<PointerHandler*>(c)->onPointerUp({touch.fingerId, touch.position, over});
    }
  }
}

}  // namespace engine
