/*
 * Checks the size and sign of the angles from AngleTool::AngleSigned against a table of turns
 * about an axis.
 */
#include <gtest/gtest.h>

#include "combat/AngleTool.h"

namespace {

TEST(AngleTool, AngleSignedTellsTheSideOfTheTurnAboutTheAxis) {
  struct Row {
    engine::Vec3 from, to, axis;
    float expected;
  };
  const engine::Vec3 up{0, 1, 0};
  // The same turn from z to x gives 90 about up and -90 about down; vector lengths do not matter.
  for (Row row : {Row{{1, 0, 0}, {0, 0, 1}, up, -90}, Row{{0, 0, 1}, {1, 0, 0}, up, 90},
                  Row{{0, 0, 1}, {0, 0, 1}, up, 0}, Row{{1, 0, 0}, {-1, 0, 0}, up, 180},
                  Row{{0, 0, 1}, {1, 0, 0}, {0, -1, 0}, -90}, Row{{0, 0, 2}, {3, 0, 3}, up, 45}}) {
    EXPECT_NEAR(AngleTool::AngleSigned(row.from, row.to, row.axis), row.expected, 1e-3f)
        << "from (" << row.from.x << ", " << row.from.y << ", " << row.from.z << ") to (" << row.to.x << ", "
        << row.to.y << ", " << row.to.z << ")";
  }
}

}  // namespace
