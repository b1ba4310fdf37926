/*
 * Checks three components that turn objects, AnimateRotate, Rotate and RotationFix, by ticking a
 * runtime in 1/60 s frames and reading the transforms afterwards. Each test builds its own
 * Runtime, sets angles and settings, advances time with run() and compares the result. Random
 * start yaws come from a scripted source handed to the runtime before the components are added, so
 * the expected angles are known. Orientations are mostly compared as the angle between two
 * quaternions, because one orientation can have several Euler triples.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "fx/AnimateRotate.h"
#include "fx/Rotate.h"
#include "fx/RotationFix.h"

namespace {

using engine::Quat;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

// Hands out scripted whole numbers and records the ranges asked for.
class ScriptedRandom : public engine::Random {
 public:
  explicit ScriptedRandom(std::deque<int> values) : values_(std::move(values)) {}
  int range(int minInclusive, int maxExclusive) override {
    asked.emplace_back(minInclusive, maxExclusive);
    // Each call uses up one value, so the script must hold at least as many values as the test
    // causes draws: front() on an empty deque is undefined.
    int v = values_.front();
    values_.pop_front();
    return v;
  }
  std::vector<std::pair<int, int>> asked;

 private:
  std::deque<int> values_;
};

// The tolerance is scaled by 100 before it limits the angle between the rotations, so the default
// 1e-3 allows 0.1.
void expectAngles(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  // Compare as rotations: Euler triples that differ by whole turns are the same angles.
  EXPECT_LT(engine::angleBetween(Quat::euler(actual), Quat::euler(expected)), tolerance * 100)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
      << ", " << expected.z << ")";
}

void run(engine::Runtime& rt, float seconds) {
  // The cast truncates, so adding 0.5 rounds to the nearest frame: 0.9 s gives 54 ticks even if
  // the division lands just below 54.
  for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.tick(kFrame);
}

TEST(AnimateRotate, ObjectsCreatedTogetherStartAtTheirOwnRandomWholeDegreeYaw) {
  engine::Runtime rt(KESTRAVA_SOURCE_DIR "/tests/game/fx/fixtures");
  auto random = std::make_unique<ScriptedRandom>(std::deque<int>{17, 359});
  // Taken before the move, because the runtime owns the source afterwards and the test still needs
  // to read what was asked.
  ScriptedRandom& script = *random;
  rt.setRandom(std::move(random));
  rt.beginCreationBatch();
  auto& a = rt.createObject("A").addComponent<AnimateRotate>();
  auto& b = rt.createObject("B").addComponent<AnimateRotate>();
  a.speed = 0;  // speed 0 keeps the start angle
  b.speed = 0;
  rt.endCreationBatch();
  ASSERT_EQ(script.asked, (std::vector<std::pair<int, int>>{{0, 360}, {0, 360}}));  // 0 to 359 inclusive
  run(rt, 1);
  EXPECT_NEAR(a.transform().localEulerAngles().y, 17, 1e-3f);
  EXPECT_NEAR(b.transform().localEulerAngles().y, 359, 1e-3f);
  EXPECT_NEAR(b.transform().localEulerAngles().x, 0, 1e-3f);
}

TEST(AnimateRotate, SpinsAboutItsOwnAxisAndResetsToWhatInitRecorded) {
  engine::Runtime rt(KESTRAVA_SOURCE_DIR "/tests/game/fx/fixtures");
  // The scripted yaw equals the 90 set by hand below, so the expected start is the same whether
  // the draw comes before or after it.
  rt.setRandom(std::make_unique<ScriptedRandom>(std::deque<int>{90}));
  auto& spinner = rt.createObject("Spinner").addComponent<AnimateRotate>();
  spinner.resetRotation();  // before any init: all zero
  EXPECT_EQ(spinner.transform().localEulerAngles(), Vec3::zero());

  spinner.transform().setLocalEulerAngles({0, 90, 0});
  const Quat start = spinner.transform().localRotation();
  run(rt, 0.9f);  // defaults: 100 degrees per second about (1, 1, 1) in its own frame
  EXPECT_LT(engine::angleBetween(spinner.transform().localRotation(), start * Quat::angleAxis(90, {1, 1, 1})), 0.1f);

  spinner.transform().setLocalEulerAngles({10, 20, 30});
  // Records the angles just set, (10, 20, 30); they are what resetRotation brings back after the
  // transform is zeroed by hand.
  spinner.init(0, 1, 0, 0);
  run(rt, 0.5f);
  spinner.transform().setLocalEulerAngles({0, 0, 0});
  spinner.resetRotation();
  expectAngles(spinner.transform().localEulerAngles(), {10, 20, 30});
  EXPECT_FLOAT_EQ(spinner.speed, 0);
  EXPECT_FLOAT_EQ(spinner.rotateY, 0);
}

TEST(Rotate, TurnsAboutWorldUpKeepingPitchAndRollAndStopsWithTime) {
  for (float timeScale : {1.0f, 0.0f}) {
    engine::Runtime rt(KESTRAVA_SOURCE_DIR "/tests/game/fx/fixtures");
    engine::GameObject& parent = rt.createObject("Parent");
    // The rolled parent tilts the child's local up away from world up, so a turn about the wrong
    // axis would change pitch and roll.
    parent.transform().setEulerAngles({0, 0, 15});
    auto& rotate = rt.createObject("Turner", &parent).addComponent<Rotate>();
    rotate.transform().setEulerAngles({10, 20, 5});
    rt.time().timeScale = timeScale;
    run(rt, 0.5f);
    SCOPED_TRACE(timeScale);
    // 30 frames at 100 degrees per second add 50 degrees: yaw goes from 20 to 70, or stays at 20
    // when the time scale is 0.
    expectAngles(rotate.transform().eulerAngles(), {10, 20 + 50 * timeScale, 5});
  }
}

TEST(RotationFix, KeepsItsWorldOrientationWhileFollowingTheParentsPosition) {
  engine::Runtime rt(KESTRAVA_SOURCE_DIR "/tests/game/fx/fixtures");
  engine::GameObject& parent = rt.createObject("Parent");
  engine::GameObject& child = rt.createObject("Label", &parent);
  child.transform().setLocalPosition({0, 0, 2});
  child.transform().setEulerAngles({0, 30, 0});
  const Quat held = child.transform().rotation();
  // Added after the child's angles are set, since the orientation it is expected to hold is the
  // one recorded just above.
  child.addComponent<RotationFix>();
  auto& turner = parent.addComponent<Rotate>();  // parent turns 100 degrees per second
  (void)turner;
  run(rt, 0.9f);
  parent.transform().setPosition({5, 0, 0});
  rt.tick(kFrame);
  EXPECT_LT(engine::angleBetween(child.transform().rotation(), held), 0.01f);
  // The child's place still turns and moves with the parent: about 91.5 degrees of yaw by now.
  Vec3 expected = parent.transform().position() + parent.transform().rotation() * Vec3{0, 0, 2};
  EXPECT_LT(distance(child.transform().position(), expected), 1e-4f);
  // A parent yaw near 90 swings the child's offset of 2 from z onto x, which puts it at about 5 +
  // 2 = 7.
  EXPECT_GT(child.transform().position().x, 6.9f);
}

}  // namespace
