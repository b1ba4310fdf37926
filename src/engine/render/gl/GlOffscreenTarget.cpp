/*
 * Holds a framebuffer to draw into away from the window, whose picture can be copied to the window
 * or read back as an image. Drawing goes between bind() and unbind(). With multisampling a second,
 * single-sampled framebuffer exists as well, because readPixels() must resolve the samples before
 * it can read them.
 */
#include "engine/render/gl/GlOffscreenTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
unsigned renderbuffer(GLenum format, int samples, int width, int height) {
  unsigned id = 0;
  glGenRenderbuffers(1, &id);
  glBindRenderbuffer(GL_RENDERBUFFER, id);
  if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  return id;
}
}  // namespace

GlOffscreenTarget::GlOffscreenTarget(int widthPixels, int heightPixels, int samples)
    : width_(widthPixels), height_(heightPixels), samples_(samples) {
  if (width_ <= 0 || height_ <= 0) throw std::runtime_error("offscreen target needs a positive size");
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A request for 16 where GL offers 8 becomes 8, and a negative one 0.
  samples_ = std::clamp(samples_, 0, static_cast<int>(maxSamples));
  // One sample is the same as none; a single value for both keeps the tests on samples_ simple.
  if (samples_ == 1) samples_ = 0;

  colour_ = renderbuffer(GL_RGBA8, samples_, width_, height_);
  depth_ = renderbuffer(GL_DEPTH_COMPONENT24, samples_, width_, height_);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Has colour only, since depth is never read back.
  if (complete && samples_ > 1) {
    resolveColour_ = renderbuffer(GL_RGBA8, 0, width_, height_);
    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour_);
    complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    // The destructor does not run when a constructor throws, so what was made has to be freed
    // here.
    release();
    throw std::runtime_error("offscreen framebuffer incomplete");
  }
}

GlOffscreenTarget::~GlOffscreenTarget() { release(); }

// Names still 0, such as the resolve pair without multisampling, are ignored by GL.
void GlOffscreenTarget::release() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteFramebuffers(1, &resolveFramebuffer_);
  glDeleteRenderbuffers(1, &colour_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &resolveColour_);
  framebuffer_ = resolveFramebuffer_ = colour_ = depth_ = resolveColour_ = 0;
}

void GlOffscreenTarget::bind() { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void GlOffscreenTarget::unbind() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

void GlOffscreenTarget::copyToWindow() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Source and target rectangles are equal, as GL demands when the blit has to resolve samples.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image GlOffscreenTarget::readPixels() {
  Image image;
  image.width = width_;
  image.height = height_;
  // Widened before multiplying, so a large picture does not overflow int.
  image.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
  unsigned source = framebuffer_;
  // glReadPixels cannot read a multisampled framebuffer, so the blit averages the samples into the
  // plain one first.
  if (resolveFramebuffer_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    source = resolveFramebuffer_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  // Packs rows without padding, to match the size of image.rgba.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL counts rows from the bottom.
  const size_t row = static_cast<size_t>(width_) * 4;
  // Swaps rows from the outside in; with 5 rows 0 and 4, then 1 and 3 change places, and row 2
  // stays.
  for (int y = 0; y < height_ / 2; ++y)
    std::swap_ranges(image.rgba.begin() + y * row, image.rgba.begin() + (y + 1) * row,
                     image.rgba.begin() + (height_ - 1 - y) * row);
  return image;
}

}  // namespace engine
