#pragma once
#include "engine/render/gl/Image.h"

namespace engine {

// A framebuffer of its own (colour and depth) to draw into when the picture is to be read back
// rather than shown: screenshots, tests, benchmarks. Multisampled like the game window (edges of
// low-poly shapes stay clean), resolved when read. Needs a current GL context for its whole life.
class GlOffscreenTarget {
 public:
  // Throws std::runtime_error when the driver cannot make the framebuffer.
  // `samples` per pixel for antialiasing (0 or 1: none; clamped to what the driver offers).
  GlOffscreenTarget(int widthPixels, int heightPixels, int samples = 4);
  ~GlOffscreenTarget();
  GlOffscreenTarget(const GlOffscreenTarget&) = delete;
  GlOffscreenTarget& operator=(const GlOffscreenTarget&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }
  // Makes this the framebuffer that drawing goes to; unbind() returns to the window's.
  void bind();
  static void unbind();
  // The colour buffer as an image (rows from the top); waits for drawing to finish.
  Image readPixels();
  // Copies (and resolves) the colour buffer into the window's framebuffer, which it leaves bound.
  void copyToWindow();

 private:
  void release();

  int width_, height_, samples_;
  unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
  // Single-sampled copy the multisampled picture is resolved into before reading (0 without MSAA).
  unsigned resolveFramebuffer_ = 0, resolveColour_ = 0;
};

}  // namespace engine
