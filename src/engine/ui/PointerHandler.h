#pragma once
#include "engine/core/Vec2.h"

namespace engine {

class GameObject;

// One pointer (finger or mouse button) as the canvas delivers it.
struct PointerEvent {
  int fingerId = 0;
  Vec2 position;  // screen pixels, origin bottom-left (as engine::Input)
  // On pointer up: the touch ended over the object that received its pointer down.
  bool overPressedObject = false;
};

// Implemented by components that want pointer down and up from the canvas (next to
// engine::Component, e.g. `class PowerButton : public engine::Component, public engine::PointerHandler`).
// A touch that begins on a raycast target goes, as pointer down, to the first handler on the hit
// object or its ancestors (active and enabled); its pointer up goes to that same handler wherever the
// touch ends, unless the handler was destroyed or deactivated meanwhile.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown(const PointerEvent& /*event*/) {}
  virtual void onPointerUp(const PointerEvent& /*event*/) {}
};

}  // namespace engine
