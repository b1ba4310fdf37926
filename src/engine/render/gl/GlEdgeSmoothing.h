#pragma once
#include <memory>

namespace engine {

class GlProgram;

// A cheap edge smoothing for GLs without multisampling to spare (software rasterisers): the scene is
// drawn into a framebuffer of this class's own, then copied into the framebuffer that was bound
// before, blending each pixel towards the average of it and its four neighbours in proportion to
// the local contrast. Flat areas stay as they are; the stair steps of polygon edges soften. Five
// unfiltered reads a pixel. Needs a current GL context for its whole life.
class GlEdgeSmoothing {
 public:
  GlEdgeSmoothing();
  ~GlEdgeSmoothing();
  GlEdgeSmoothing(const GlEdgeSmoothing&) = delete;
  GlEdgeSmoothing& operator=(const GlEdgeSmoothing&) = delete;

  // Binds the scene framebuffer (colour and depth, remade when the size changes), remembering the
  // framebuffer bound until now.
  void begin(int widthPixels, int heightPixels);
  // Draws the smoothed scene into the framebuffer bound before begin(), and leaves that bound.
  void finish();

 private:
  void release();

  std::unique_ptr<GlProgram> program_;
  unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0, emptyVertexArray_ = 0;
  int width_ = 0, height_ = 0;
  int previous_ = 0;  // the framebuffer to draw the result into
};

}  // namespace engine
