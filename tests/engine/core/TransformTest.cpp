/*
 * Fixes the rotation conventions and the parent-child arithmetic that scenes rely on. The first
 * tests work on quaternions alone; the later ones build objects in a runtime and read world and
 * local values back through their transforms. Vectors are compared part by part within a small
 * tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using engine::Quat;
using engine::Vec3;

namespace {

void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Transform, EulerAnglesApplyRollThenPitchThenYaw) {
  // Yaw 90 turns forward to +X; pitch 90 turns forward down to -Y; roll 90 turns right to +Y.
  expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), {1, 0, 0});
  expectNear(Quat::euler(90, 0, 0) * Vec3::forward(), {0, -1, 0});
  expectNear(Quat::euler(0, 0, 90) * Vec3::right(), {0, 1, 0});
  // Composite: roll first, then pitch, then yaw.
  Quat q = Quat::euler(30, 60, 10);
  // The rightmost factor acts on the vector first, hence roll at the right and yaw at the left.
  Quat manual = Quat::angleAxis(60, Vec3::up()) * Quat::angleAxis(30, Vec3::right()) * Quat::angleAxis(10, Vec3::forward());
  expectNear(q * Vec3{0.3f, -0.2f, 0.9f}, manual * Vec3{0.3f, -0.2f, 0.9f});
}

TEST(Transform, EulerAnglesRoundTripInZeroTo360) {
  const Vec3 cases[] = {{10, 45, 5}, {0, 270, 0}, {350, 10, 200}, {80, 300, 30}, {0, 0, 0}};
  for (Vec3 e : cases) {
    Vec3 back = Quat::euler(e).eulerAngles();
    // Compares what the rotations do, not their angles, since different angle triples can describe
    // the same rotation.
    expectNear(Quat::euler(back) * Vec3{1, 2, 3}, Quat::euler(e) * Vec3{1, 2, 3}, 1e-3f);
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0);
      EXPECT_LT(v, 360);
    }
  }
  expectNear(Quat::euler(10, 45, 5).eulerAngles(), {10, 45, 5}, 1e-3f);
}

TEST(Transform, WorldValuesFollowTheParentChain) {
  engine::Runtime rt("");
  auto& parent = rt.createObject("parent");
  auto& child = rt.createObject("child", &parent);
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  child.transform().setLocalPosition({0, 0, 1});
  // Local +Z of 1 is doubled by the parent's scale and turned to +X by its yaw: 10 + 2 = 12.
  expectNear(child.transform().position(), {12, 0, 0});
  expectNear(child.transform().forward(), {1, 0, 0});

  child.transform().setPosition({10, 5, 0});
  // The world offset of 5 up is divided by the parent's scale of 2; yaw leaves Y alone.
  expectNear(child.transform().localPosition(), {0, 2.5f, 0});
  child.transform().setParent(nullptr);  // keeps its world pose
  expectNear(child.transform().position(), {10, 5, 0});
  expectNear(child.transform().forward(), {1, 0, 0});
  // The parent's scale moves into the child's own, 1 * 2, so its world size stays the same.
  expectNear(child.transform().localScale(), {2, 2, 2});
}

TEST(Transform, LookAtAndRotateInOwnFrame) {
  engine::Runtime rt("");
  auto& o = rt.createObject("o");
  o.transform().setPosition({1, 1, 1});
  o.transform().lookAt({1, 1, 5});
  expectNear(o.transform().forward(), {0, 0, 1});
  o.transform().lookAt({4, 5, 1});
  expectNear(o.transform().forward(), Vec3{3, 4, 0}.normalized());
  // Forward alone leaves the roll open; lookAt keeps up on the upper side.
  EXPECT_GT(o.transform().up().y, 0);

  auto& spinner = rt.createObject("spinner");
  spinner.transform().setEulerAngles({0, 0, 90});  // rolled: own up now points along world -X
  spinner.transform().rotate(Vec3::up(), 90);      // turning about its own up
  // Forward turns from +Z about -X to +Y. A turn about world up would have given +X instead.
  expectNear(spinner.transform().forward(), {0, 1, 0});
}

}  // namespace
