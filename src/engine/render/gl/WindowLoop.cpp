/*
 * Runs the program one frame per call, with the window supplying events and the runtime doing the
 * work. The constructor gives the runtime a draw callback that uses this object and the destructor
 * removes it, so the runtime must outlive the loop.
 */
#include "engine/render/gl/WindowLoop.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlOffscreenTarget.h"
#include "engine/render/gl/GlWindow.h"

namespace engine {

WindowLoop::WindowLoop(Runtime& runtime, GlWindow& window, Renderer& renderer)
    : runtime_(runtime), window_(window), renderer_(renderer), input_(runtime.system<Input>()) {
  window_.describeTo(input_);
  window_.setVsync(true);
  runtime_.setDrawCallback([this] {
    GlOffscreenTarget::unbind();
    renderer_.drawFrame(runtime_, window_.drawableWidth(), window_.drawableHeight());
  });
}

WindowLoop::~WindowLoop() { runtime_.setDrawCallback(nullptr); }

bool WindowLoop::frame(float realDeltaSeconds) {
  if (quit_) return false;
  WindowEvents events = window_.pollEvents(&input_);
  // Focus changes go out before a quit is handled, so those polled with the quit still arrive.
  for (bool focused : events.focusChanges) runtime_.deliverFocus(focused);
  if (events.quitRequested) {
    quit_ = true;
    runtime_.deliverQuit();
    return false;
  }
  if (events.restartRequested && !runtime_.activeScenePath().empty()) {
    // A desktop convenience: the scene from the start, running at normal speed.
    runtime_.time().timeScale = 1;
    runtime_.loadScene(runtime_.activeScenePath());
  }
  // A positive frameStep_ replaces the measured time, making ticks advance by a fixed amount.
  runtime_.tick(frameStep_ > 0 ? frameStep_ : realDeltaSeconds);
  window_.present();
  return true;
}

}  // namespace engine
