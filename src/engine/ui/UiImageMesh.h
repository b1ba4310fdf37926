#pragma once
#include <vector>

#include "engine/ui/UiLayout.h"

namespace engine {

class UiImage;

// One corner of a drawn triangle: screen pixels (y up) and texture coordinates (v = 0 bottom).
struct UiVertex {
  float x, y, u, v;
};

// The triangles that draw an image in its rectangle: slicing and fills worked out on the CPU so
// that drawing, hit tests and tests agree. Three vertices per triangle.
class UiImageMesh {
 public:
  // Appends the triangles of `image` drawn in `rect`; `scale` is screen pixels per reference pixel
  // (for slice borders), spriteWidth/spriteHeight the sprite's size in pixels (0 when unknown: no
  // slicing and no envelope fit). Appends nothing for an empty rectangle or a zero fill.
  static void build(const UiImage& image, const ScreenRect& rect, float scale, int spriteWidth, int spriteHeight,
                    std::vector<UiVertex>& out);

  // Covered area of a triangle list, in square pixels.
  static float area(const std::vector<UiVertex>& triangles);
};

}  // namespace engine
