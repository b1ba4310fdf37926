/*
 * Checks that the physics world stays in step with objects and components as they are disabled,
 * deactivated, destroyed or replaced by a scene load. The fixture sets up a ground, a wall and a
 * car whose body joins its own sphere with a box on a child. Tests then change the parts and
 * compare the collision object count and the names a downward ray meets. Disabling and
 * deactivating show at once, while destruction needs a step to finish the frame.
 */
#include "engine/physics/PhysicsScene.h"

using engine::GameObject;
using engine::RigidBody;
using engine::Vec3;

namespace {

class Lifetime : public PhysicsScene {
 protected:
  // A body with a collider of its own and one on a child; a static box beside it.
  void SetUp() override {
    ground();
    car = &ball("car", {0, 0.5f, 0});
    // Spans y 1.0 to 1.2, just above the top of the car's sphere, so a ray from above meets roof,
    // car and ground in that order.
    roof = &object("roof", {0, 1.1f, 0}, &car->gameObject()).addComponent<engine::BoxCollider>();
    roof->setSize({0.4f, 0.2f, 0.4f});
    box("wall", {0, 0.5f, 5});
  }
  // Lists the hits from top to bottom, as the ray returns them by distance.
  std::string rayFromAbove(float x) { return names(world().raycastAll({x, 5, 0}, {0, -1, 0}, 10)); }

  RigidBody* car = nullptr;
  engine::BoxCollider* roof = nullptr;
};

TEST_F(Lifetime, DestroyedObjectsLeaveTheWorldAtTheEndOfTheFrame) {
  EXPECT_EQ(world().collisionObjectCount(), 3u);  // ground, wall, the car's compound
  ASSERT_EQ(rayFromAbove(0), "roof car Ground");
  rt.destroy(&car->gameObject());
  EXPECT_EQ(rayFromAbove(0), "roof car Ground") << "still there until the frame ends";
  steps(1);
  EXPECT_EQ(world().collisionObjectCount(), 2u);
  EXPECT_EQ(rayFromAbove(0), "Ground");
  // Gone for good: later steps neither bring it back nor disturb what is left.
  steps(5);
  EXPECT_EQ(world().collisionObjectCount(), 2u);
  EXPECT_EQ(rayFromAbove(0), "Ground");
  EXPECT_EQ(names(world().raycastAll({0, 0.5f, 2}, {0, 0, 1}, 10)), "wall");
}

TEST_F(Lifetime, DisablingOrDestroyingPartsReshapesTheBody) {
  roof->setEnabled(false);
  EXPECT_EQ(rayFromAbove(0), "car Ground");
  roof->setEnabled(true);
  EXPECT_EQ(rayFromAbove(0), "roof car Ground");

  // Destroys only the collider component; the object, its body and the roof's box remain.
  rt.destroy(car->gameObject().getComponent<engine::SphereCollider>());
  steps(1);
  EXPECT_EQ(rayFromAbove(0), "roof Ground");
  rt.destroy(roof);
  steps(1);
  EXPECT_EQ(rayFromAbove(0), "Ground");
  EXPECT_EQ(world().collisionObjectCount(), 3u) << "the body stays, colliding with nothing";
  // One second of falling, since each step is 0.02 s.
  steps(50);
  EXPECT_LT(car->position().y, -1.0f) << "and falls through the ground";
}

TEST_F(Lifetime, CollidersOfADestroyedBodyBecomeStatic) {
  GameObject& carObject = car->gameObject();
  // Only the body goes. The sphere and the roof stop being one compound and become two collision
  // objects, raising the count from 3 to 4.
  rt.destroy(car);
  steps(1);
  EXPECT_EQ(roof->attachedBody(), nullptr);
  EXPECT_EQ(world().collisionObjectCount(), 4u);  // ground, wall, and the two colliders on their own
  EXPECT_EQ(rayFromAbove(0), "roof car Ground");
  carObject.transform().setPosition({3, 0.5f, 0});
  // No step in between: queries already see static colliders where their objects have been moved
  // to, children included.
  EXPECT_EQ(rayFromAbove(3), "roof car Ground");
}

TEST_F(Lifetime, DeactivatedBodiesLeaveAndComeBackWithTheirVelocity) {
  // Without gravity the velocity can only be the one set below, so the exact comparison after
  // reactivation holds.
  world().setGravity({0, 0, 0});
  car->setVelocity({2, 0, 0});
  car->gameObject().setActive(false);
  EXPECT_EQ(world().collisionObjectCount(), 2u);
  EXPECT_EQ(rayFromAbove(0), "Ground");
  steps(5);
  // The five steps would have carried an active body about 0.2 units along X.
  EXPECT_EQ(car->transform().position(), Vec3(0, 0.5f, 0));
  car->gameObject().setActive(true);
  EXPECT_EQ(rayFromAbove(0), "roof car Ground");
  EXPECT_EQ(car->velocity(), Vec3(2, 0, 0));
  steps(5);
  EXPECT_GT(car->position().x, 0.1f);
}

// Destroys its own object when the path ahead of it meets something, as a shell does; bombs are on
// a layer that queries leave out.
class Bomb : public engine::Component {
 public:
  void fixedUpdate() override {
    const Vec3 p = transform().position();
    if (!runtime().system<engine::PhysicsWorld>().overlapCapsule(p, p + Vec3{0, 0, 0.5f}, 0.6f).empty()) {
      // Takes effect at once, in the middle of the step, while the destroy below waits for the end
      // of the frame.
      gameObject().getComponent<engine::Collider>()->setEnabled(false);
      runtime().destroy(&gameObject());
    }
  }
};

TEST_F(Lifetime, CollidersRemovedDuringPhysicsStepsAreSafe) {
  world().setGravity({0, 0, 0});
  box("barrier", {0, 0.5f, 6}, {20, 1, 1});
  for (int i = 0; i < 20; ++i) {
    RigidBody& b = ball("bomb" + std::to_string(i), {i * 0.3f - 3, 0.5f, 2 + (i % 3) * 0.2f}, 0.1f);
    b.setVelocity({0, 0, 10});
    // Without this layer each bomb would find its own collider in the overlap, and its neighbours'
    // too.
    b.gameObject().setLayer(engine::Layers::IgnoreRaycast);
    b.gameObject().addComponent<Bomb>();
  }
  steps(30);
  EXPECT_EQ(rt.findAll<Bomb>().size(), 0u);
  // Ground, wall, car and barrier: none of the twenty bombs leaves a collision object behind.
  EXPECT_EQ(world().collisionObjectCount(), 4u);
}

TEST_F(Lifetime, SceneChangesAndRuntimeShutdownEmptyTheWorld) {
  ASSERT_TRUE(rt.loadSceneNow("Road"));
  EXPECT_EQ(world().collisionObjectCount(), 3u) << "the fixture's objects went with the old scene";
  EXPECT_EQ(names(world().raycastAll({0, 5, 0}, {0, -1, 0}, 10)), "Roof Car Ground");
  steps(5);
  ASSERT_TRUE(rt.loadSceneNow("Empty"));
  EXPECT_EQ(world().collisionObjectCount(), 0u);
}

// Uses its own runtime rather than the fixture's, so that it is torn down inside the test at the
// end of each round. The second round shows that a new world can be built and stepped afterwards.
TEST(PhysicsShutdown, ARuntimeGoesWithLiveBodiesInItsWorld) {
  for (int round = 0; round < 2; ++round) {
    engine::Runtime rt{KESTRAVA_SOURCE_DIR "/tests/engine/physics/fixtures"};
    ASSERT_TRUE(rt.loadSceneNow("Road"));
    engine::GameObject* car = rt.find("Car");
    ASSERT_NE(car, nullptr);
    car->getComponent<RigidBody>()->setVelocity({1, 0, 0});
    // 0.1 s at 1 unit a second moves the car about 0.1, twice the distance asked for below.
    for (int i = 0; i < 5; ++i) rt.tick(0.02f);
    // Still moving and still in the world when the runtime ends.
    EXPECT_GT(car->transform().position().x, 0.05f) << round;
    EXPECT_EQ(rt.system<engine::PhysicsWorld>().collisionObjectCount(), 3u) << round;
  }
}

}  // namespace
