#include <emscripten/emscripten.h>

#include "engine/platform/sdl/WindowLoop.h"

namespace engine {

// The browser drives the loop: one frame per animation frame (the display's pace, which the
// browser already holds to), with the real time since the last. The call never returns: the
// browser's event loop takes over, so the loop and everything it uses must outlive the caller.
void WindowLoop::run() {
  emscripten_set_main_loop_arg(
      [](void* self) {
        auto& loop = *static_cast<WindowLoop*>(self);
        const double now = emscripten_get_now() / 1000.0;
        const float elapsed = loop.previousFrameSeconds_ < 0 ? 0.0f : static_cast<float>(now - loop.previousFrameSeconds_);
        loop.previousFrameSeconds_ = now;
        if (!loop.frame(elapsed)) emscripten_cancel_main_loop();
      },
      this, 0, 1);
}

}  // namespace engine
