#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/gl/GlOffscreenTarget.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/platform/sdl/GlWindow.h"

namespace engine {

// One hidden window and GL context for the whole test program (opening EGL contexts is slow),
// with a small offscreen target and a renderer made inside it.
class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 96;

  static void SetUpTestSuite() {
    WindowSettings settings;
    settings.hidden = true;
    settings.width = kWidth;
    settings.height = kHeight;
    window_ = std::make_unique<GlWindow>(settings);
    target_ = std::make_unique<GlOffscreenTarget>(kWidth, kHeight);
  }
  static void TearDownTestSuite() {
    target_.reset();
    window_.reset();
  }
  // Debian's fonts-dejavu-core: the fixtures' content has no font of its own.
  static CanvasFont font() { return {"", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}; }
  void SetUp() override { renderer_ = std::make_unique<GlRenderer>(font()); }
  void TearDown() override { renderer_.reset(); }

  // Draws the runtime's scene into the target and reads it back.
  Image draw(Runtime& runtime) {
    target_->bind();
    renderer_->drawFrame(runtime, kWidth, kHeight);
    Image image = target_->readPixels();
    GlOffscreenTarget::unbind();
    return image;
  }

  static inline std::unique_ptr<GlWindow> window_;
  static inline std::unique_ptr<GlOffscreenTarget> target_;
  std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace engine
