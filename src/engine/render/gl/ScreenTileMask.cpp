/*
 * Collects the screen areas a pass must visit as one byte per tile, then turns them into pixel
 * rectangles. reset sizes the grid and has to come first, since marks on an empty grid are
 * dropped. Segments are broken into overlapping squares that go through markRect, so clamping to
 * the grid happens there. runs only reads the grid and can be called repeatedly.
 */
#include "engine/render/gl/ScreenTileMask.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScreenTileMask::reset(int widthPixels, int heightPixels) {
  width_ = std::max(widthPixels, 0);
  height_ = std::max(heightPixels, 0);
  // Rounds up so a partial tile at the edge counts: a width of 100 gives 115 / 16 = 7 columns, the
  // last 4 pixels wide.
  columns_ = (width_ + kTile - 1) / kTile;
  rows_ = (height_ + kTile - 1) / kTile;
  tiles_.assign(static_cast<size_t>(columns_) * rows_, 0);
  all_ = false;
}

void ScreenTileMask::markAll() {
  std::fill(tiles_.begin(), tiles_.end(), 1);
  // Lets later marks return at once. Only this call sets it; rectangles that happen to fill the
  // grid leave it false.
  all_ = true;
}

void ScreenTileMask::markRect(float x0, float y0, float x1, float y1) {
  if (all_ || tiles_.empty()) return;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  // NaNs and rectangles off the picture mark nothing.
  if (!(x1 >= 0 && y1 >= 0 && x0 < width_ && y0 < height_)) return;
  const int c0 = std::max(0, static_cast<int>(x0) / kTile);
  const int r0 = std::max(0, static_cast<int>(y0) / kTile);
  // The far edge is limited to the last pixel before the cast, so a huge x1 cannot overflow int.
  // It counts as inclusive: x1 = 32 also marks the tile starting at 32.
  const int c1 = std::min(columns_ - 1, static_cast<int>(std::min(x1, width_ - 1.0f)) / kTile);
  const int r1 = std::min(rows_ - 1, static_cast<int>(std::min(y1, height_ - 1.0f)) / kTile);
  for (int r = r0; r <= r1; ++r)
    std::fill(tiles_.begin() + r * columns_ + c0, tiles_.begin() + r * columns_ + c1 + 1, 1);
}

void ScreenTileMask::markSegment(float ax, float ay, float bx, float by, float radius) {
  if (all_ || tiles_.empty()) return;
  // Clip to the picture grown by the radius (Liang-Barsky), so far-off ends cost nothing.
  const float lo[2] = {-radius, -radius}, hi[2] = {width_ + radius, height_ + radius};
  const float start[2] = {ax, ay}, delta[2] = {bx - ax, by - ay};
  float t0 = 0, t1 = 1;
  for (int axis = 0; axis < 2; ++axis) {
    // A segment parallel to this axis's bounds would divide by zero; it lies between them along
    // its whole length or not at all.
    if (delta[axis] == 0) {
      if (!(start[axis] >= lo[axis] && start[axis] <= hi[axis])) return;
      continue;
    }
    float ta = (lo[axis] - start[axis]) / delta[axis], tb = (hi[axis] - start[axis]) / delta[axis];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    // The stretches inside the two axes' bounds don't overlap, so the segment misses the grown
    // picture.
    if (!(t0 <= t1)) return;
  }
  const float sx = ax + delta[0] * t0, sy = ay + delta[1] * t0;
  const float ex = ax + delta[0] * t1, ey = ay + delta[1] * t1;
  // Points kStep apart, each marking a square that reaches half a step beyond the radius:
  // together they cover the whole band.
  constexpr float kStep = 4;
  const float length = std::hypot(ex - sx, ey - sy);
  // Rounding up keeps the spacing at kStep or less: length 10 gives 3 steps and 4 squares. A zero
  // length gives 0 steps and one square.
  const int steps = static_cast<int>(std::ceil(length / kStep));
  const float reach = radius + kStep * 0.5f;
  for (int i = 0; i <= steps; ++i) {
    float t = steps > 0 ? static_cast<float>(i) / steps : 0.0f;
    float x = sx + (ex - sx) * t, y = sy + (ey - sy) * t;
    markRect(x - reach, y - reach, x + reach, y + reach);
  }
}

int ScreenTileMask::markedTiles() const { return static_cast<int>(std::count(tiles_.begin(), tiles_.end(), 1)); }

std::vector<ScreenTileMask::Run> ScreenTileMask::runs() const {
  std::vector<Run> out;
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_;) {
      if (!tiles_[r * columns_ + c]) {
        ++c;
        continue;
      }
      int end = c;
      while (end < columns_ && tiles_[r * columns_ + end]) ++end;
      // Clipped because edge tiles may stick out: at width 100, marked columns 5 and 6 give x from
      // 80 to 100, not 112.
      out.push_back({c * kTile, r * kTile, std::min(end * kTile, width_), std::min((r + 1) * kTile, height_)});
      c = end;
    }
  return out;
}

}  // namespace engine
