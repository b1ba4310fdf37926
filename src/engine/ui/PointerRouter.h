#pragma once
#include <map>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Vec2.h"

namespace engine {

class Component;
class GameObject;
class Runtime;
class UiImage;

// Routes touches to the canvas. At the start of every frame, after engine::Input has sampled the
// touches, a touch that begins this frame is hit-tested against the raycast targets (enabled
// UiImages with raycastTarget) of every active canvas: the topmost wins, in drawing order (canvas
// sortingOrder, then creation order, then parents before children and siblings in order). Objects
// under a CanvasGroup with blocksRaycasts off, or whose groups fade them out completely (alpha 0),
// are not hit. The first PointerHandler on the hit object or its ancestors gets pointer down; the
// same handler gets pointer up when the touch ends, over it when the touch ends on it or where it
// began (a finger held still while the control slid away under it still taps it; one that slid off
// does not). Canvases create the router (Canvas::awake).
class PointerRouter : public RuntimeSystem {
 public:
  explicit PointerRouter(Runtime& runtime);

  // The topmost raycast target at a screen position (pixels, origin bottom-left), or nullptr.
  UiImage* raycast(Vec2 position) const;
  // The touch with this finger id began on the interface: on an interactable control, or on a
  // visible raycast target (a panel). Such a touch is no touch on the 3D scene (no shot fired). An
  // invisible target (colour alpha 0) that is not a control does not hold the touch.
  bool onInterface(int fingerId) const;
  // The object that would get pointer down for a touch at this position, or nullptr.
  GameObject* handlerObjectAt(Vec2 position) const;
  // Takes the touch away from the control it went down on (a scroll view that starts dragging): the
  // control gets its pointer up now, not over it, so it sees no click. The touch stays on the interface.
  void cancel(int fingerId, Vec2 position);

  void frameBegin() override;
  void frameEnd() override;

 private:
  struct Press {
    Ref<Component> handler;  // may be empty: the touch hit a target without a handler
    bool onInterface = false;
    bool ended = false;
    Vec2 downAt;  // where the touch began, pixels
  };
  // How far a finger may move between down and up and still tap what it went down on.
  static constexpr float kTapSlop = 12;
  Component* handlerAbove(GameObject* object) const;
  bool holdsTouch(const UiImage& target) const;

  Runtime& runtime_;
  std::map<int, Press> presses_;
};

}  // namespace engine
