#include <gtest/gtest.h>

#include "engine/render/gl/ScreenTileMask.h"

namespace engine {
namespace {

constexpr int kTile = ScreenTileMask::kTile;

bool marked(const ScreenTileMask& mask, int x, int y) {
  for (const ScreenTileMask::Run& r : mask.runs())
    if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
  return false;
}

TEST(ScreenTileMask, RectanglesMarkTheTilesTheyTouchAndJoinIntoRuns) {
  ScreenTileMask mask;
  mask.reset(10 * kTile, 4 * kTile + 5);  // a partial row of tiles at the top
  EXPECT_TRUE(mask.runs().empty());
  mask.markRect(kTile + 1, 1, 3 * kTile - 1, 2);       // tiles 1 and 2 of the bottom row
  mask.markRect(3 * kTile - 2, 1, 3 * kTile + 1, 1);   // reaches into tile 3: one run of three
  mask.markRect(-50, 4 * kTile + 1, -1, 4 * kTile + 2);  // off the picture: nothing
  mask.markRect(9 * kTile + 3, 4 * kTile + 4, 1e9f, 1e9f);  // the top right corner, clipped
  auto runs = mask.runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].x0, kTile);
  EXPECT_EQ(runs[0].x1, 4 * kTile);
  EXPECT_EQ(runs[0].y0, 0);
  EXPECT_EQ(runs[0].y1, kTile);
  EXPECT_EQ(runs[1].x0, 9 * kTile);
  EXPECT_EQ(runs[1].x1, 10 * kTile);
  EXPECT_EQ(runs[1].y0, 4 * kTile);
  EXPECT_EQ(runs[1].y1, 4 * kTile + 5) << "runs end at the picture's edge";
  EXPECT_EQ(mask.markedTiles(), 4);
  EXPECT_FALSE(mask.all());
  mask.markAll();
  EXPECT_TRUE(mask.all());
  EXPECT_EQ(mask.markedTiles(), mask.tileCount());
}

// Every pixel within the radius of a segment ends up marked, whatever its slope, also when its ends
// lie far off the picture (as points near the camera's plane project); pixels far from it do not.
TEST(ScreenTileMask, SegmentsMarkABandAroundThemselves) {
  struct Case {
    float ax, ay, bx, by;
  } cases[] = {
      {5, 5, 300, 200},         // steep-ish diagonal
      {0, 150, 320, 150},       // horizontal
      {200, -10, 200, 400},     // vertical, ends off the picture
      {-1e7f, -3e6f, 1e7f, 4e6f},  // crosses the picture from far away
      {100, 100, 100, 100},     // a point
  };
  const float radius = 2.5f;
  for (const Case& c : cases) {
    ScreenTileMask mask;
    mask.reset(320, 240);
    mask.markSegment(c.ax, c.ay, c.bx, c.by, radius);
    const float dx = c.bx - c.ax, dy = c.by - c.ay, lengthSquared = dx * dx + dy * dy;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) {
        float t = lengthSquared > 0 ? ((x - c.ax) * dx + (y - c.ay) * dy) / lengthSquared : 0;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        const float ex = c.ax + dx * t - x, ey = c.ay + dy * t - y;
        const float d2 = ex * ex + ey * ey;
        if (d2 <= radius * radius) {
          ASSERT_TRUE(marked(mask, x, y)) << c.ax << "," << c.ay << " pixel " << x << "," << y;
        } else if (d2 > 9.0f * kTile * kTile) {
          ASSERT_FALSE(marked(mask, x, y)) << c.ax << "," << c.ay << " pixel " << x << "," << y;
        }
      }
  }
  ScreenTileMask off;
  off.reset(320, 240);
  off.markSegment(-100, -100, -100, 500, radius);
  EXPECT_EQ(off.markedTiles(), 0) << "a segment beside the picture";
}

}  // namespace
}  // namespace engine
