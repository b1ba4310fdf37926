/*
 * Checks how a turret component, on a child object of a hull, turns its own transform on each
 * physics step. With aiming off it holds a fixed world yaw, and a fixed pitch too unless noTilt is
 * set, and takes the remaining angles from the hull; otherwise it looks at objectToAimAt. The
 * tests set the public fields, tick one step at a time and read the rotation back, so a change to
 * the hull shows after the next tick.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/turret_aimer.h"
#include "engine/core/Runtime.h"

namespace {

using engine::Quat;
using engine::Vec3;

constexpr float kStep = 0.02f;  // one physics step per tick

// Members are built in the order written: rt comes first because the rest are created by it, and
// hull before turret, which takes it as parent.
struct TurretRig {
  engine::Runtime rt{KESTRAVA_SOURCE_DIR "/tests/game/level/fixtures"};
  engine::GameObject& hull = rt.createObject("Hull");
  engine::GameObject& target = rt.createObject("Target");
  turret_aimer& turret = rt.createObject("Turret", &hull).addComponent<turret_aimer>();

  TurretRig() { turret.transform().setLocalPosition({0, 1, 0}); }
};

void expectRotation(const Quat& actual, Vec3 expectedEuler) {
  // Rotations are compared by the angle between them, since different Euler triples can describe
  // the same rotation.
  EXPECT_LT(engine::angleBetween(actual, Quat::euler(expectedEuler)), 0.01f)
      << "got (" << actual.eulerAngles().x << ", " << actual.eulerAngles().y << ", " << actual.eulerAngles().z << ")";
}

TEST(turret_aimer, HoldsFixedWorldAnglesWithTheParentsRollOrPitchAndRoll) {
  struct Row {
    bool noTilt;
    Vec3 hullAngles;
    Vec3 expected;
  };
  // Only noTilt swaps verticalAim's 10 for the hull's pitch of 7; the hull's yaw of 30 does not
  // show through, as yaw stays 45.
  for (Row row : {Row{false, {0, 0, 5}, {10, 45, 5}}, Row{false, {7, 30, 5}, {10, 45, 5}},
                  Row{true, {7, 30, 5}, {7, 45, 5}}}) {
    TurretRig rig;
    rig.hull.transform().setEulerAngles(row.hullAngles);
    rig.turret.aiming = false;
    rig.turret.noTilt = row.noTilt;
    rig.turret.verticalAim = 10;
    rig.turret.horizontalAim = 45;
    rig.turret.objectToAimAt = &rig.target;
    SCOPED_TRACE(row.noTilt ? "noTilt" : "tilt");
    for (int step = 0; step < 3; ++step) {
      rig.rt.tick(kStep);
      expectRotation(rig.turret.transform().rotation(), row.expected);
      // Every step, not once: the hull turning is picked up at the next step.
      rig.hull.transform().setEulerAngles(row.hullAngles);
    }
    rig.hull.transform().setEulerAngles({row.hullAngles.x, row.hullAngles.y, 9});
    rig.rt.tick(kStep);
    expectRotation(rig.turret.transform().rotation(), {row.noTilt ? row.hullAngles.x : 10, 45, 9});
  }
}

TEST(turret_aimer, WithoutATargetNeverMovesInEitherMode) {
  for (bool aiming : {true, false}) {
    TurretRig rig;
    rig.turret.aiming = aiming;
    rig.turret.verticalAim = 10;
    rig.turret.horizontalAim = 45;
    // A yaw of 12 matches neither the 45 set above nor the target's direction, so either mode
    // turning the turret would show.
    rig.turret.transform().setLocalEulerAngles({0, 12, 0});
    rig.target.transform().setPosition({5, 0, 5});
    rig.rt.tick(kStep);
    expectRotation(rig.turret.transform().localRotation(), {0, 12, 0});
    // A target that is destroyed leaves the turret as it was, too.
    rig.turret.objectToAimAt = &rig.target;
    rig.rt.destroy(&rig.target);
    rig.rt.tick(kStep);
    const Quat after = rig.turret.transform().localRotation();
    rig.rt.tick(kStep);
    EXPECT_EQ(rig.turret.transform().localRotation(), after);
  }
}

TEST(turret_aimer, AimsItsForwardAxisAtTheTargetOrLevelWithNoTilt) {
  for (bool noTilt : {false, true}) {
    TurretRig rig;
    rig.turret.noTilt = noTilt;
    rig.turret.objectToAimAt = &rig.target;
    rig.target.transform().setPosition({3, 5, 3});  // above and to the front right of the turret at (0, 1, 0)
    rig.rt.tick(kStep);
    Vec3 forward = rig.turret.transform().forward();
    Vec3 toTarget = (rig.target.transform().position() - rig.turret.transform().position()).normalized();
    SCOPED_TRACE(noTilt ? "noTilt" : "tilt");
    if (noTilt) {
      EXPECT_NEAR(forward.y, 0, 1e-4f);  // not pitched up towards the target
      // The target is 3 to the right and 3 ahead, so its yaw is 45 whatever its height.
      EXPECT_NEAR(rig.turret.transform().eulerAngles().y, 45, 1e-2f);
      EXPECT_NEAR(rig.turret.transform().up().y, 1, 1e-4f);
    } else {
      EXPECT_GT(dot(forward, toTarget), 0.9999f);
    }
  }
}

TEST(turret_aimer, NoTiltUnderATiltedHullTurnsOnlyAboutTheHullsVerticalAxis) {
  TurretRig rig;
  rig.hull.transform().setEulerAngles({-12, 0, 6});  // nose up, rolled
  rig.turret.noTilt = true;
  rig.turret.objectToAimAt = &rig.target;
  rig.target.transform().setPosition({4, 1, 4});
  rig.rt.tick(kStep);
  // The level look's world pitch and roll (zero) become the local ones: the turret tilts with the hull.
  const Vec3 local = rig.turret.transform().localEulerAngles();
  // Shifts the angle so that a tiny negative turn reported as 359.99 reads as -0.01 and not as a
  // large error.
  EXPECT_NEAR(std::fmod(local.x + 180, 360) - 180, 0, 1e-2f);
  EXPECT_NEAR(std::fmod(local.z + 180, 360) - 180, 0, 1e-2f);
  EXPECT_GT(dot(rig.turret.transform().up(), rig.hull.transform().up()), 0.9999f);
}

}  // namespace
