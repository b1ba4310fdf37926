/*
 * Checks how a picture is halved into mip levels, one step at a time and as a whole chain.
 * Pictures are written as lists of grey values that a helper spreads into RGBA bytes, so expected
 * levels can be compared byte for byte.
 */
#include "engine/render/gl/MipChain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::MipChain;

// A picture of the values given, row by row, each pixel (v, v, v, 255).
std::vector<std::uint8_t> grey(const std::vector<int>& values) {
  std::vector<std::uint8_t> rgba;
  for (int v : values) rgba.insert(rgba.end(), {std::uint8_t(v), std::uint8_t(v), std::uint8_t(v), 255});
  return rgba;
}

TEST(MipChain, EachLevelAveragesTheBlocksAboveIt) {
  struct Case {
    const char* what;
    int width, height;
    std::vector<int> pixels;
    int outWidth, outHeight;
    // With an odd side the last block takes three columns or rows instead of two: in the 5 x 2
    // case 20, 30, 40, 70, 80 and 90 average to 55.
    std::vector<int> expected;
  } cases[] = {
      {"2 x 2 blocks", 4, 2, {0, 100, 10, 10, 50, 250, 30, 31}, 2, 1, {100, 20}},
      {"rounded to nearest", 2, 1, {0, 1}, 1, 1, {1}},
      {"an odd side's last column joins its neighbour", 3, 1, {30, 60, 90}, 1, 1, {60}},
      {"a 5 x 1 row", 5, 1, {0, 10, 20, 30, 41}, 2, 1, {5, 30}},
      {"a column", 1, 4, {0, 2, 4, 6}, 1, 2, {1, 5}},
      {"2 x 2 blocks beside an odd side's last 3 x 2", 5, 2, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}, 2, 1, {30, 55}},
      {"2 x 2 blocks above an odd side's last 2 x 3", 2, 5, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}, 1, 2, {15, 65}},
  };
  for (const Case& c : cases) {
    // The temporary picture lives until the end of this statement, long enough for the call to
    // read it.
    MipChain::Level level = MipChain::half(grey(c.pixels).data(), c.width, c.height);
    EXPECT_EQ(level.width, c.outWidth) << c.what;
    EXPECT_EQ(level.height, c.outHeight) << c.what;
    EXPECT_EQ(level.rgba, grey(c.expected)) << c.what;
  }
}

TEST(MipChain, TheChainEndsAtOnePixelWithTheMeanOfThePicture) {
  std::vector<int> values;
  // The values run from 0 to 248 with a mean of 3968 / 32 = 124.
  for (int i = 0; i < 8 * 4; ++i) values.push_back(i * 8 % 256);
  const auto levels = MipChain::below(grey(values).data(), 8, 4);
  ASSERT_EQ(levels.size(), 3u);  // 4 x 2, 2 x 1, 1 x 1
  EXPECT_EQ(levels[0].width * 10 + levels[0].height, 42);
  EXPECT_EQ(levels[1].width * 10 + levels[1].height, 21);
  EXPECT_EQ(levels[2].width * 10 + levels[2].height, 11);
  int sum = 0;
  for (int v : values) sum += v;
  EXPECT_NEAR(levels[2].rgba[0], sum / 32.0, 1.0);
  EXPECT_EQ(levels[2].rgba[3], 255);
  // A single pixel is already the end of a chain.
  EXPECT_TRUE(MipChain::below(grey({7}).data(), 1, 1).empty());
}

}  // namespace
