#pragma once
#include "engine/render/gl/Image.h"

namespace engine {

// A framebuffer of its own (colour and depth) to draw into when the picture is to be read back
// rather than shown: screenshots, tests, benchmarks. Needs a current GL context for its whole life.
class GlOffscreenTarget {
 public:
  // Throws std::runtime_error when the driver cannot make the framebuffer.
  GlOffscreenTarget(int widthPixels, int heightPixels);
  ~GlOffscreenTarget();
  GlOffscreenTarget(const GlOffscreenTarget&) = delete;
  GlOffscreenTarget& operator=(const GlOffscreenTarget&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Makes this the framebuffer that drawing goes to; unbind() returns to the window's.
  void bind();
  static void unbind();
  // The colour buffer as an image (rows from the top); waits for drawing to finish.
  Image readPixels();

 private:
  int width_, height_;
  unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
};

}  // namespace engine
