#include "engine/platform/sdl/WindowLoop.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlOffscreenTarget.h"
#include "engine/render/gl/GlPlatform.h"

namespace engine {

WindowLoop::WindowLoop(Runtime& runtime, GlWindow& window, Renderer& renderer)
    : runtime_(runtime), window_(window), renderer_(renderer), input_(runtime.system<Input>()) {
  window_.describeTo(input_);
  window_.setVsync(true);
  multisample_ = GlPlatform::offscreenMultisampling() && !window_.softwareRasterizer();
  runtime_.setDrawCallback([this] { draw(); });
}

WindowLoop::~WindowLoop() { runtime_.setDrawCallback(nullptr); }

void WindowLoop::draw() {
  constexpr int kSamples = 4;
  const int width = window_.drawableWidth(), height = window_.drawableHeight();
  // Nothing on the screen moved: the window keeps showing the last frame.
  drawn_ = !renderer_.frameUnchanged(runtime_, width, height);
  if (!drawn_) return;
  if (multisample_ && width > 0 && height > 0 &&
      (!multisampled_ || multisampled_->width() != width || multisampled_->height() != height)) {
    multisampled_.reset();
    try {
      multisampled_ = std::make_unique<GlOffscreenTarget>(width, height, kSamples);
    } catch (const std::runtime_error&) {
      // The driver offers no such framebuffer: draw with rougher edges, still into a framebuffer
      // of our own, as the window's has no depth buffer.
      try {
        multisampled_ = std::make_unique<GlOffscreenTarget>(width, height, 0);
      } catch (const std::runtime_error&) {
        multisample_ = false;
      }
    }
  }
  if (!multisample_ || !multisampled_) {
    // Straight into the window: on a software rasteriser the renderer's edge smoothing draws the
    // scene through a framebuffer of its own, with the depth buffer the window lacks.
    GlOffscreenTarget::unbind();
    renderer_.drawFrame(runtime_, width, height);
    handOverFrame();
    return;
  }
  multisampled_->bind();
  renderer_.drawFrame(runtime_, width, height);
  multisampled_->copyToWindow();
  handOverFrame();
}

bool WindowLoop::frame(float realDeltaSeconds) {
  if (quit_) return false;
  WindowEvents events = window_.pollEvents(&input_);
  // Input may change what is shown: the loop stops resting at once.
  if (events.any) unchangedFrames_ = 0;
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
  drawn_ = false;
  runtime_.tick(frameStep_ > 0 ? frameStep_ : realDeltaSeconds);
  if (drawn_) {
    window_.present();
    unchangedFrames_ = 0;
  } else {
    ++unchangedFrames_;
  }
  return true;
}

}  // namespace engine
