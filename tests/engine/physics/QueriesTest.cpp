#include <algorithm>
#include "engine/physics/PhysicsScene.h"

using engine::RigidBody;
using engine::Vec3;

namespace {

class Queries : public PhysicsScene {};

// Names of the colliders hit, in name order: an overlap has no order of its own.
std::string sortedNames(const std::vector<engine::RaycastHit>& hits) {
  std::vector<std::string> list;
  for (const auto& h : hits) list.push_back(h.gameObject().name());
  std::sort(list.begin(), list.end());
  std::string out;
  for (const auto& n : list) out += (out.empty() ? "" : " ") + n;
  return out;
}

TEST_F(Queries, RayReturnsEveryColliderItCrossesByDistance) {
  box("b", {0, 0, 6});
  object("a", {0, 0, 3}).addComponent<engine::CapsuleCollider>().setDirection(0);
  object("c", {0, 0, 9}).addComponent<engine::CylinderCollider>();
  auto hits = world().raycastAll({0, 0, 0}, {0, 0, 1}, 9);
  ASSERT_EQ(names(hits), "a b c");
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3f);
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-3f);
  EXPECT_EQ(names(world().raycastAll({0, 0, 0}, {0, 0, 1}, 6)), "a b") << "the segment's length counts";
  EXPECT_EQ(names(world().raycastAll({0, 0, 0}, {}, 5)), "") << "no direction, no hits";
}

TEST_F(Queries, FilteredRayReportsWhatTheFilterWantsAsTheFullRayDoes) {
  box("a", {0, 0, 3});
  box("skip b", {0, 0, 6});
  ball("c", {0, 0, 9});
  // A body of two colliders: its children are filtered one by one.
  RigidBody& pair = ball("d", {0, 0, 12});
  object("skip e", {0, 0, 14}, &pair.gameObject()).addComponent<engine::BoxCollider>();
  auto wanted = [](const engine::Collider& c) { return c.gameObject().name().rfind("skip", 0) != 0; };
  auto all = world().raycastAll({0, 0, 0}, {0, 0, 1}, 20);
  auto some = world().raycastAll({0, 0, 0}, {0, 0, 1}, 20, engine::Layers::DefaultRaycastMask, wanted);
  ASSERT_EQ(names(all), "a skip b c d skip e");
  ASSERT_EQ(names(some), "a c d");
  for (int i : {0, 1, 2}) {
    EXPECT_EQ(some[i].distance, all[i == 0 ? 0 : i + 1].distance);
    EXPECT_EQ(some[i].normal, all[i == 0 ? 0 : i + 1].normal);
  }
}

TEST_F(Queries, DisabledInactiveAndIgnoredCollidersAreNotHit) {
  auto& a = box("a", {0, 0, 2});
  auto& b = box("b", {0, 0, 4});
  auto& c = box("c", {0, 0, 6});
  auto ray = [&] { return names(world().raycastAll({0, 0, 0}, {0, 0, 1}, 10)); };
  auto overlap = [&] { return sortedNames(world().overlapCapsule({0, 0, 0}, {0, 0, 10}, 0.1f)); };
  ASSERT_EQ(ray(), "a b c");
  b.setEnabled(false);
  EXPECT_EQ(ray(), "a c");
  EXPECT_EQ(overlap(), "a c");
  c.gameObject().setActive(false);
  EXPECT_EQ(ray(), "a");
  a.gameObject().setLayer(engine::Layers::IgnoreRaycast);
  EXPECT_EQ(ray(), "");
  EXPECT_EQ(overlap(), "");
  EXPECT_EQ(names(world().raycastAll({0, 0, 0}, {0, 0, 1}, 10, engine::Layers::AllMask)), "a");
  b.setEnabled(true);
  c.gameObject().setActive(true);
  EXPECT_EQ(ray(), "b c");
}

TEST_F(Queries, RayStartingInsideAColliderDoesNotReportIt) {
  box("around", {0, 0, 0}, {2, 2, 2});
  box("ahead", {0, 0, 4});
  EXPECT_EQ(names(world().raycastAll({0, 0, 0}, {0, 0, 1}, 6)), "ahead");
  EXPECT_EQ(names(world().raycastAll({0, 0, 1.2f}, {0, 0, -1}, 6)), "around");
}

TEST_F(Queries, CapsuleOverlapFindsWhatHoldsOrTouchesTheSegmentOnceEach) {
  box("around", {0, 0, 0}, {2, 2, 2});
  box("ahead", {0, 0, 4});
  box("beside", {1.5f, 0, 2}, {1, 1, 1});
  box("beyond", {0, 0, 9});
  // What holds the start is found too, unlike a sweep.
  EXPECT_EQ(sortedNames(world().overlapCapsule({0, 0, 0}, {0, 0, 4}, 0.1f)), "ahead around");
  // Wholly inside a box.
  EXPECT_EQ(sortedNames(world().overlapCapsule({0, 0, -0.2f}, {0, 0, 0.2f}, 0.1f)), "around");
  EXPECT_EQ(sortedNames(world().overlapCapsule({0.3f, 0, 0}, {0.3f, 0, 0}, 0.1f)), "around");
  // The radius reaches the faces 1 from the axis only when it is wide enough.
  EXPECT_EQ(sortedNames(world().overlapCapsule({0, 0, 2}, {0, 0, 2.2f}, 0.9f)), "");
  EXPECT_EQ(sortedNames(world().overlapCapsule({0, 0, 2}, {0, 0, 2.2f}, 1.1f)), "around beside");
  // A sphere where the two ends meet.
  EXPECT_EQ(sortedNames(world().overlapCapsule({0, 0, 9}, {0, 0, 9}, 0.1f)), "beyond");
  EXPECT_TRUE(world().overlapCapsule({0, 5, 9}, {0, 5, 9}, 0.1f).empty());
}

// A shell: a small body flying along +Z that looks over the path of its last step every step, as
// the game's shells do, on a layer of its own that queries leave out.
class Shell : public engine::Component {
 public:
  std::vector<std::string> seen;
  void start() override { last_ = transform().position(); }
  void fixedUpdate() override {
    Vec3 p = transform().position();
    auto& world = runtime().system<engine::PhysicsWorld>();
    for (const auto& hit : world.overlapCapsule(last_, p, 0.1f)) seen.push_back(hit.gameObject().name());
    last_ = p;
  }

 private:
  Vec3 last_;
};

TEST_F(Queries, ShellPathsFindWhatItPassedButNeverItself) {
  box("target", {0, 0, 3}, {1, 1, 0.2f});
  RigidBody& body = ball("shell", {0, 0, 0}, 0.1f);
  body.useGravity = false;
  body.gameObject().setLayer(engine::Layers::IgnoreRaycast);
  body.gameObject().getComponent<engine::SphereCollider>()->setTrigger(true);
  body.setVelocity({0, 0, 25});
  Shell& shell = body.gameObject().addComponent<Shell>();
  steps(15);  // 7.5 units: through the target and beyond
  // The target is met by the step that reaches it and by the one that leaves it.
  ASSERT_FALSE(shell.seen.empty());
  EXPECT_EQ(std::count(shell.seen.begin(), shell.seen.end(), "target"), static_cast<long>(shell.seen.size()));
  EXPECT_NEAR(body.position().z, 15 * 25 * kStep, 1e-3f) << "a trigger flies through";
}

TEST_F(Queries, StaticCollidersFollowTheirMovedObjects) {
  auto& wall = box("wall", {0, 0, 5});
  auto ray = [&] { return world().raycastAll({0, 0, 0}, {0, 0, 1}, 20); };
  ASSERT_EQ(ray().size(), 1u);
  wall.transform().setPosition({0, 0, 8});
  ASSERT_EQ(ray().size(), 1u);
  EXPECT_NEAR(ray()[0].distance, 7.5f, 1e-3f);
  wall.transform().setLocalScale({1, 1, 4});
  EXPECT_NEAR(ray()[0].distance, 6, 1e-3f);
  wall.setCenter({0, 0, -0.25f});  // local units: one world unit at this scale
  EXPECT_NEAR(ray()[0].distance, 5, 1e-3f);
  wall.setSize({1, 1, 1.5f});  // six world units deep, still around z = 7
  EXPECT_NEAR(ray()[0].distance, 4, 1e-3f);
  wall.transform().setPosition({5, 0, 8});
  EXPECT_TRUE(ray().empty());

  // Moved under a body that rests on it, inside a step: the body falls.
  auto& shelf = box("shelf", {0, -0.5f, 20}, {2, 1, 2});
  RigidBody& crate = ball("crate", {0, 0.5f, 20});
  steps(10);
  EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
  shelf.transform().setPosition({10, -0.5f, 20});
  steps(20);
  EXPECT_LT(crate.position().y, 0.0f);
}

TEST_F(Queries, CollidersOfABodyAndItsChildrenAreItsShape) {
  world().setGravity({0, 0, 0});
  RigidBody& body = ball("hull", {0, 0, 0});
  engine::GameObject& turret = object("turret", {0, 0, 3}, &body.gameObject());
  auto& turretBox = turret.addComponent<engine::BoxCollider>();
  EXPECT_EQ(turretBox.attachedBody(), &body);
  EXPECT_EQ(names(world().raycastAll({0, 0, -5}, {0, 0, 1}, 20)), "hull turret");
  // Starting inside the hull, the ray still finds the turret of the same body.
  EXPECT_EQ(names(world().raycastAll({0, 0, 0}, {0, 0, 1}, 10)), "turret");
  // The child moves with the body.
  body.setVelocity({0, 0, 10});
  steps(10);
  EXPECT_NEAR(turret.transform().position().z, 5, 1e-3f);
  auto hits = world().raycastAll({0, 0, -5}, {0, 0, 1}, 20);
  ASSERT_EQ(names(hits), "hull turret");
  EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);
  // A child with its own body is not part of the parent's.
  turret.addComponent<RigidBody>();
  EXPECT_NE(turretBox.attachedBody(), &body);
  EXPECT_EQ(turretBox.attachedBody(), turret.getComponent<RigidBody>());
}

}  // namespace
