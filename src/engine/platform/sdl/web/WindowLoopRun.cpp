#include <emscripten/emscripten.h>
#include <epoxy/gl.h>

#include "engine/platform/sdl/WindowLoop.h"

namespace engine {

namespace {
bool slow = false;  // frames come from a timer at the resting rate rather than with the display
}  // namespace

// WebGL sends its commands to the browser's GPU process when the animation frame ends, and the
// browser shows the frame once they have run. The first frames end with a scene change, which is
// long work: handed over now, the frame is drawn meanwhile rather than after it.
void WindowLoop::handOverFrame() { glFlush(); }

// The browser drives the loop: one frame per animation frame (the display's pace, which the
// browser already holds to), with the real time since the last; while the loop rests, from a
// timer at the resting rate, until the page's first touch, click, key or wheel turn (or a frame
// that changes) brings the display's pace back. The call never returns: the browser's event loop
// takes over, so the loop and everything it uses must outlive the caller.
void WindowLoop::run() {
  EM_ASM({
    var wake = function() {
      if (!Module["engineLoopResting"]) return;
      Module["engineLoopResting"] = false;
      _emscripten_set_main_loop_timing(1, 1);  // EM_TIMING_RAF, every animation frame
    };
    "pointerdown touchstart mousedown keydown wheel".split(" ").forEach(function(type) {
      window.addEventListener(type, wake, {capture : true, passive : true});
    });
  });
  emscripten_set_main_loop_arg(
      [](void* self) {
        auto& loop = *static_cast<WindowLoop*>(self);
        const double now = emscripten_get_now() / 1000.0;
        const float elapsed = loop.previousFrameSeconds_ < 0 ? 0.0f : static_cast<float>(now - loop.previousFrameSeconds_);
        loop.previousFrameSeconds_ = now;
        if (!loop.frame(elapsed)) {
          emscripten_cancel_main_loop();
          return;
        }
        // The page may have woken the loop meanwhile.
        if (slow && !EM_ASM_INT({ return Module["engineLoopResting"] ? 1 : 0; })) slow = false;
        if (loop.resting() != slow) {
          slow = loop.resting();
          EM_ASM({ Module["engineLoopResting"] = $0 ? true : false; }, slow);
          if (slow) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 1000 / kRestingFrameRate);
          else emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
        }
      },
      this, 0, 1);
}

}  // namespace engine
