#pragma once

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace engine {

// A 540 x 960 screen with canvases built in code; at that size the 1080 x 1920 reference scales by
// 1/2. Touches are given in screen pixels with y up, as engine::Input holds them.
struct CanvasScene {
  Runtime rt{"."};

  Input& input() { return rt.system<Input>(); }
  PointerRouter& router() { return rt.system<PointerRouter>(); }

  GameObject& canvas(int sortingOrder = 0) {
    GameObject& c = rt.createObject("Canvas");
    c.addComponent<Canvas>().sortingOrder = sortingOrder;
    return c;
  }
  // An image `size` reference pixels across, centred at `centre` (reference pixels from the middle).
  GameObject& panel(GameObject& parent, const char* name, Vec2 centre = {0, 0}, Vec2 size = {200, 200}) {
    GameObject& o = rt.createObject(name, &parent);
    auto& rect = o.addComponent<RectTransform>();
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    o.addComponent<UiImage>();
    return o;
  }
  Button& button(GameObject& parent, const char* name, Vec2 centre = {0, 0}, Vec2 size = {200, 200}) {
    GameObject& o = panel(parent, name, centre, size);
    auto& b = o.addComponent<Button>();
    b.targetGraphic = o.getComponent<UiImage>();
    return b;
  }

  void frame() { rt.tick(1.0f / 60); }
  // A touch that begins at `down` and ends at `up` in the next frame.
  void tap(Vec2 down, Vec2 up, int finger = 1) {
    input().beginTouch(finger, down);
    frame();
    input().endTouch(finger, up);
    frame();
  }
  void tap(Vec2 at, int finger = 1) { tap(at, at, finger); }
};

// The middle of the 540 x 960 screen.
constexpr Vec2 kCentre{270, 480};

}  // namespace engine
