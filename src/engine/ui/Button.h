#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A canvas button: a pointer down and up on it, while it takes taps, is a click, and runs the
// onClick handlers in the order they were added. Game code attaches them:
//   button->onClick.add([this] { retry(); });
// Handlers hold plain pointers: attach only what lives as long as the button (the same scene).
class Button : public Selectable {
 public:
  Event<> onClick;

  // Runs the handlers as a click would (when the button takes taps).
  void click();

 protected:
  void clicked() override { onClick.invoke(); }
};

}  // namespace engine
