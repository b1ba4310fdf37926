#pragma once
#include <memory>
#include <vector>

namespace engine {

class GlProgram;
class GlStreamBuffer;
class ScreenTileMask;

// A cheap edge smoothing for GLs without multisampling to spare (software rasterisers): the scene is
// drawn into a framebuffer of this class's own, then copied into the framebuffer that was bound
// before, blending each pixel towards the average of it and its four neighbours in proportion to
// the local contrast. Flat areas stay as they are; the stair steps of polygon edges soften. Five
// unfiltered reads a pixel, and only where the scene may have edges (the tiles its drawer marked):
// the rest is copied as it is. Needs a current GL context for its whole life.
class GlEdgeSmoothing {
 public:
  GlEdgeSmoothing();
  ~GlEdgeSmoothing();
  GlEdgeSmoothing(const GlEdgeSmoothing&) = delete;
  GlEdgeSmoothing& operator=(const GlEdgeSmoothing&) = delete;

  // Binds the scene framebuffer (colour and depth, remade when the size changes), remembering the
  // framebuffer bound until now.
  void begin(int widthPixels, int heightPixels);
  // Draws the scene into the framebuffer bound before begin(), smoothed in the marked tiles (the
  // shader is compiled when first needed), and leaves that framebuffer bound.
  void finish(const ScreenTileMask& edges);
  // Binds the framebuffer bound before begin() again, drawing nothing into it.
  void cancel();
  // The share of the picture the last finish() smoothed (0 to 1).
  float lastCoverage() const { return lastCoverage_; }

 private:
  void release();

  std::unique_ptr<GlProgram> program_;
  std::unique_ptr<GlStreamBuffer> rectangles_;
  std::vector<float> vertices_;
  unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
  float lastCoverage_ = 0;
  int width_ = 0, height_ = 0;
  int previous_ = 0;  // the framebuffer to draw the result into
};

}  // namespace engine
