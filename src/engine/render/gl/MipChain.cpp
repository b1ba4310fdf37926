/*
 * Builds the smaller mip levels of an 8-bit RGBA picture on the CPU by box averaging. below()
 * feeds each result of half() back in as the next source until both sides are 1; the full-size
 * picture itself is not in the list.
 */
#include "engine/render/gl/MipChain.h"

#include <algorithm>

namespace engine {

MipChain::Level MipChain::half(const std::uint8_t* rgba, int width, int height) {
  Level out{std::max(1, width / 2), std::max(1, height / 2), {}};
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  // The source rows and columns each output pixel covers: two, or three at an odd side's end.
  auto span = [](int i, int outSize, int inSize, int& from, int& to) {
    from = std::min(2 * i, inSize - 1);
    // Width 5 gives 2 outputs covering columns 0-1 and 2-4; a side of 1 covers just 0-0.
    to = i == outSize - 1 ? inSize - 1 : std::min(2 * i + 1, inSize - 1);
  };
  for (int y = 0; y < out.height; ++y) {
    int y0, y1;
    span(y, out.height, height, y0, y1);
    int x = 0;
    if (y1 == y0 + 1) {
      // Nearly every block is 2 x 2 (all but an odd side's last): summed without the general loop.
      const std::uint8_t* top = rgba + static_cast<size_t>(y0) * width * 4;
      const std::uint8_t* bottom = top + static_cast<size_t>(width) * 4;
      std::uint8_t* q = out.rgba.data() + static_cast<size_t>(y) * out.width * 4;
      // An odd width leaves its last, wider column to the general loop below: width 5 gives 1
      // pair, width 1 gives none.
      const int pairs = width % 2 == 0 ? out.width : out.width - 1;
      for (; x < pairs; ++x)
        for (int c = 0; c < 4; ++c) {
          const int i = 8 * x + c;
          q[4 * x + c] = static_cast<std::uint8_t>((top[i] + top[i + 4] + bottom[i] + bottom[i + 4] + 2) >> 2);
        }
    }
    for (; x < out.width; ++x) {
      int x0, x1;
      span(x, out.width, width, x0, x1);
      unsigned sum[4] = {0, 0, 0, 0};
      const unsigned count = static_cast<unsigned>((y1 - y0 + 1) * (x1 - x0 + 1));
      for (int sy = y0; sy <= y1; ++sy)
        for (int sx = x0; sx <= x1; ++sx) {
          const std::uint8_t* p = rgba + (static_cast<size_t>(sy) * width + sx) * 4;
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      std::uint8_t* q = out.rgba.data() + (static_cast<size_t>(y) * out.width + x) * 4;
      // Adding half the count rounds to nearest, as the + 2 does above: a sum of 1000 over 6
      // pixels gives 167.
      for (int c = 0; c < 4; ++c) q[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
  }
  return out;
}

std::vector<MipChain::Level> MipChain::below(const std::uint8_t* rgba, int width, int height) {
  std::vector<Level> levels;
  // An int side reaches 1 within 30 halvings, so the list never reallocates while rgba points into
  // its last level.
  levels.reserve(32);
  // A 5 x 2 picture yields 2 x 1, then 1 x 1; a 1 x 1 picture yields nothing.
  while (width > 1 || height > 1) {
    levels.push_back(half(rgba, width, height));
    rgba = levels.back().rgba.data();
    width = levels.back().width;
    height = levels.back().height;
  }
  return levels;
}

}  // namespace engine
