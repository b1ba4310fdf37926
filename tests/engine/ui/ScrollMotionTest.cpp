/*
 * Checks the scroll offset and speed on their own, without a canvas: a drag moves the offset
 * directly, letting go leaves a speed, and each step then moves and slows it. The maximum offset
 * bounds all movement.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ScrollMotion.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A drag upwards at 600 units per second for a third of a second, then let go.
ScrollMotion flung(float maxOffset) {
  ScrollMotion m;
  m.setMaxOffset(maxOffset);
  m.beginDrag(100);
  // Twenty moves of 10 units give an offset of 200, below the limits that both tests pass in.
  for (int i = 1; i <= 20; ++i) m.drag(100 + i * 10.0f, kFrame);
  m.endDrag();
  return m;
}

TEST(ScrollMotion, FollowsTheDragThenCoastsAndSlowsDown) {
  ScrollMotion m = flung(5000);
  EXPECT_FLOAT_EQ(m.offset(), 200) << "one to one while dragging";
  EXPECT_NEAR(m.velocity(), 600, 60);
  // The huge first value lets the first step pass the comparison below.
  float last = m.offset(), lastStep = 1e9f;
  for (int i = 0; i < 30; ++i) {
    m.step(kFrame);
    const float moved = m.offset() - last;
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, lastStep) << "slows every frame";
    last = m.offset();
    lastStep = moved;
  }
  for (int i = 0; i < 600; ++i) m.step(kFrame);
  EXPECT_EQ(m.velocity(), 0) << "comes to rest";
  // v / ln(1 / rate) is the whole coasting distance: about 300 for 600 per second at 0.135.
  EXPECT_NEAR(m.offset(), 200 + 600 / std::log(1 / m.decelerationRate), 40);
}

TEST(ScrollMotion, StaysWithinTheContentAndTheWheelSteps) {
  // Unbounded coasting would go from 200 to about 500, so the limit of 250 is what stops it.
  ScrollMotion m = flung(250);
  for (int i = 0; i < 120; ++i) m.step(kFrame);
  EXPECT_FLOAT_EQ(m.offset(), 250) << "stops at the bottom";
  EXPECT_EQ(m.velocity(), 0);
  m.beginDrag(0);
  m.drag(-1000, kFrame);
  EXPECT_FLOAT_EQ(m.offset(), 0) << "and at the top";
  m.endDrag();
  m.setMaxOffset(1000);
  // A negative wheel value raises the offset, a positive one lowers it.
  m.wheel(-2);
  EXPECT_FLOAT_EQ(m.offset(), 2 * m.wheelStep) << "rolled towards the user: further down the list";
  m.wheel(1);
  EXPECT_FLOAT_EQ(m.offset(), m.wheelStep);
  m.setMaxOffset(100);
  EXPECT_FLOAT_EQ(m.offset(), 100) << "a shorter content pulls the offset in";
}

}  // namespace
}  // namespace engine
