/*
 * Runs a spawn point's list of timings against the level's timer and notes in which physics steps
 * its requests go out. The point is added before start, and from then on requestSteps moves the
 * level one step at a time and watches the request count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/SpawnPoint.h"
#include "game/level/LevelFixture.h"

namespace {

class SpawnPoints : public LevelFixture {
 protected:
  SpawnPoint& addPoint(std::vector<float> timings) {
    engine::GameObject& o = rt.createObject("SpawnPoint");
    auto& point = o.addComponent<SpawnPoint>();
    point.spawnTimings = std::move(timings);
    point.tempGraphics = &rt.createObject("Placeholder", &o);
    return point;
  }
  void openLevel() {
    open();
    addPlayer();
    addTank({0, 0, 30}, true);
  }
  // The physics steps (counted from the level's start) in which requests went out.
  std::vector<int> requestSteps(SpawnPoint& point, int steps) {
    std::vector<int> out;
    for (int step = 1; step <= steps; ++step) {
      const int before = point.requestCount();
      // Ticking by exactly one fixed step gives one physics step per turn of the loop, so the loop
      // counter can serve as the step number.
      tick(1, rt.time().fixedDeltaTime);
      if (point.requestCount() > before) out.push_back(step);
    }
    return out;
  }
};

TEST_F(SpawnPoints, WithoutTimingsNeverRequest) {
  openLevel();
  SpawnPoint& point = addPoint({});
  start();
  EXPECT_FALSE(point.timetableRunning());
  EXPECT_TRUE(requestSteps(point, 100).empty());
  EXPECT_FALSE(point.tempGraphics->activeSelf());
}

TEST_F(SpawnPoints, RequestAtAbsoluteMomentsOnePerStep) {
  openLevel();
  // The timings are moments, not gaps: the second request is due at 5 s, not 7 s. The duplicate 5
  // is not dropped but waits for the following step.
  SpawnPoint& point = addPoint({2, 5, 5});
  start();
  std::vector<int> steps = requestSteps(point, 400);
  ASSERT_EQ(steps.size(), 3u);
  // The first step at which the timer has reached 2 s, then 5 s, and the very next step.
  EXPECT_NEAR(steps[0] * 0.02, 2, 0.021);
  EXPECT_NEAR(steps[1] * 0.02, 5, 0.021);
  EXPECT_EQ(steps[2], steps[1] + 1);
  EXPECT_FALSE(point.timetableRunning());
}

TEST_F(SpawnPoints, PauseWithTheLevelStopAtTheEndAndStartOverOnRetry) {
  openLevel();
  SpawnPoint& point = addPoint({1, 2});
  start();
  EXPECT_EQ(requestSteps(point, 40).size(), 0u);  // 0.8 s
  manager->gamePaused = true;
  EXPECT_TRUE(requestSteps(point, 100).empty());
  manager->gamePaused = false;
  std::vector<int> steps = requestSteps(point, 15);
  ASSERT_EQ(steps.size(), 1u);
  // 40 steps used up 0.8 s, so 10 more reach the first timing at 1 s. The 100 paused steps do not
  // count.
  EXPECT_NEAR(steps[0], 10, 1) << "continues where it stopped";

  manager->gameOver(false, false);
  EXPECT_TRUE(requestSteps(point, 100).empty());
  manager->retry();
  EXPECT_EQ(point.requestCount(), 0);
  // 120 steps are 2.4 s, enough for both timings to come round again from zero.
  steps = requestSteps(point, 120);
  EXPECT_EQ(steps.size(), 2u);
}

}  // namespace
