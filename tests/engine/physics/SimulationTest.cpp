/*
 * Steps a physics world and checks what its rigid bodies do under spin, drag, torque, gravity and
 * teleports, and how their settings load from content. Tests place bodies with the fixture's
 * helpers, set velocities or forces, advance with steps(n), then compare the body, and often its
 * object's transform, with values worked out by hand. Many switch gravity off so that one effect
 * can be measured alone.
 */
#include <cmath>

#include "engine/core/Quat.h"
#include "engine/physics/PhysicsScene.h"

using engine::Quat;
using engine::RigidBody;
using engine::Vec3;

namespace {

// Spins are in radians per second while Quat::angleAxis is given degrees, hence the conversion.
constexpr float kRadToDeg = 180.0f / 3.14159265f;

// The empty subclass gives these tests a suite name of their own on top of the shared fixture.
class Simulation : public PhysicsScene {};

TEST_F(Simulation, SpinAboutMinusZRollsTowardsPlusX) {
  struct Case {
    const char* shape;
    float spinZ;
    float sign;  // expected direction of travel on X
  };
  // A spin of -35 about Z moves the lowest point, 0.5 below the centre, at -17.5 along X. Friction
  // pushes the other way, so the body travels towards +X; a positive spin mirrors this.
  const Case cases[] = {{"sphere", -35, +1}, {"sphere", +35, -1}, {"cylinder", -35, +1}, {"cylinder", +35, -1}};
  ground();
  std::vector<std::pair<RigidBody*, const Case*>> bodies;
  float z = 0;
  for (const Case& c : cases) {
    // Bodies sit 3 apart along Z, so each rolls along X in a lane of its own.
    engine::GameObject& o = object(std::string(c.shape) + " " + std::to_string(c.spinZ), {0, 0.5f, z += 3});
    if (std::string(c.shape) == "sphere") {
      o.addComponent<engine::SphereCollider>();
    } else {
      auto& wheel = o.addComponent<engine::CylinderCollider>();
      wheel.setDirection(2);  // a wheel whose axle is the Z axis
    }
    auto& rb = o.addComponent<RigidBody>();
    // Only the spin about the axle stays free, so the wheel can neither tip over nor veer.
    if (std::string(c.shape) == "cylinder") rb.constraints = RigidBody::FreezeRotationX | RigidBody::FreezeRotationY;
    rb.maxAngularVelocity = 90000;
    rb.setAngularVelocity({0, 0, c.spinZ});
    bodies.emplace_back(&rb, &c);
  }
  steps(50);
  for (auto [rb, c] : bodies) {
    SCOPED_TRACE(rb->gameObject().name());
    Vec3 p = rb->gameObject().transform().position();
    // Multiplying by the sign lets one bound serve both directions: x = -3 with sign -1 gives 3,
    // which passes.
    EXPECT_GT(p.x * c->sign, 2.0f) << "rolled along X";
    EXPECT_NEAR(p.y, 0.5f, 0.05f) << "stays on the ground";
    EXPECT_EQ(rb->position(), p) << "the object follows the body";
  }
}

TEST_F(Simulation, MaximumAngularVelocityCapsTheSpin) {
  struct Case {
    float cap, spin, expected;
  };
  // A cap of 7 cuts 35 to 7, a high cap leaves even 2000 alone, and a cap of 0 stops the body. The
  // tolerance scales with the expected value, so the last row must come out at exactly 0.
  const Case cases[] = {{7, 35, 7}, {90000, 35, 35}, {90000, 2000, 2000}, {0, 10, 0}};
  world().setGravity({0, 0, 0});
  float x = 0;
  for (const Case& c : cases) {
    RigidBody& rb = ball("b", {x += 5, 0, 0});
    rb.maxAngularVelocity = c.cap;
    rb.setAngularVelocity({0, 0, -c.spin});
    steps(1);
    EXPECT_NEAR(rb.angularVelocity().length(), c.expected, c.expected * 1e-4f) << "cap " << c.cap << " spin " << c.spin;
  }
}

// Bullet turns a body by at most an eighth of a turn per step; the world turns it by its real spin.
TEST_F(Simulation, RotationFollowsTheSpinBeyondBulletsTurnLimit) {
  world().setGravity({0, 0, 0});
  // Fifty steps make one second, so a step is 0.02 s and an eighth of a turn per step is about 39
  // rad/s. 10 and 35 lie below that limit, 60 and 150 above it; 150 turns the ball by 3 rad, about
  // 172 degrees. The spin doubles as the X position, which keeps the balls apart.
  for (float spin : {10.0f, 35.0f, 60.0f, 150.0f}) {
    RigidBody& rb = ball("b", {spin, 0, 0});
    rb.setAngularVelocity({0, 0, -spin});
    steps(1);
    Quat expected = Quat::angleAxis(spin * kStep * kRadToDeg, {0, 0, -1});
    EXPECT_LT(engine::angleBetween(rb.transform().rotation(), expected), 0.1f) << "spin " << spin;
  }
}

TEST_F(Simulation, DragRemovesItsShareOfVelocityEverySecond) {
  world().setGravity({0, 0, 0});
  RigidBody& rb = ball("b", {0, 0, 0});
  rb.angularDrag = 3.5f;
  rb.drag = 2;
  rb.setAngularVelocity({0, 0, -35});
  rb.setVelocity({10, 0, 0});
  steps(1);
  // Each step scales velocity by 1 - drag * step: 0.93 here, so -35 becomes -32.55, and 0.96
  // below, so 10 becomes 9.6.
  EXPECT_NEAR(rb.angularVelocity().z, -35 * (1 - 3.5f * kStep), 1e-3f);
  EXPECT_NEAR(rb.velocity().x, 10 * (1 - 2 * kStep), 1e-4f);
  steps(9);
  EXPECT_NEAR(rb.angularVelocity().z, -35 * std::pow(1 - 3.5f * kStep, 10.0f), 1e-3f);
  // A drag set through the operation applies from the next step.
  rb.setAngularDrag(0);
  float before = rb.angularVelocity().z;
  steps(3);
  EXPECT_FLOAT_EQ(rb.angularVelocity().z, before);
}

TEST_F(Simulation, TorqueActsOverOneStepOnly) {
  world().setGravity({0, 0, 0});
  RigidBody& rb = ball("b", {0, 0, 0});  // solid sphere: inertia 2/5 m r^2 = 0.1
  rb.addTorque({0, 0, -2});
  steps(1);
  EXPECT_NEAR(rb.angularVelocity().z, -2 * kStep / 0.1f, 1e-4f);
  // Had the torque been kept, five more steps would take the spin from -0.4 to -2.4.
  steps(5);
  EXPECT_NEAR(rb.angularVelocity().z, -2 * kStep / 0.1f, 1e-4f);
}

TEST_F(Simulation, GravityPullsPerAxisAndOnlyBodiesThatUseIt) {
  RigidBody& falling = ball("falling", {0, 10, 0});
  RigidBody& floating = ball("floating", {5, 10, 0});
  floating.useGravity = false;
  EXPECT_EQ(world().gravity(), Vec3(0, -9.81f, 0));
  steps(50);
  EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3f);
  EXPECT_EQ(floating.velocity(), Vec3());
  EXPECT_EQ(floating.transform().position(), Vec3(5, 10, 0));

  Vec3 g = world().gravity();
  world().setGravity({g.x, -9.82f, 2});
  // Starting again from rest makes the next second show the new gravity alone.
  falling.setVelocity({});
  steps(50);
  EXPECT_NEAR(falling.velocity().y, -9.82f, 1e-3f);
  EXPECT_NEAR(falling.velocity().z, 2, 1e-3f);
}

TEST_F(Simulation, BodyWithoutCollidersSimulatesButCollidesWithNothing) {
  ground();
  engine::GameObject& o = object("ghost", {0, 1, 0});
  auto& rb = o.addComponent<RigidBody>();
  steps(50);
  // One second of free fall covers about 4.9 units, so the body ends near -3.9, well past the
  // bound.
  EXPECT_LT(o.transform().position().y, -2.0f) << "fell through the ground";
  EXPECT_EQ(names(world().raycastAll(o.transform().position() + Vec3{0, 0, -5}, {0, 0, 1}, 10)), "");
  rb.setVelocity({});
}

TEST_F(Simulation, SetPositionTeleportsBodyAndObjectKeepingVelocity) {
  world().setGravity({0, 0, 0});
  RigidBody& rb = ball("car", {0, 0, 0});
  rb.setVelocity({3, 0, 0});
  rb.setAngularVelocity({0, 0, -5});
  steps(1);
  rb.setPosition({-10, 0.5f, 4});
  EXPECT_EQ(rb.transform().position(), Vec3(-10, 0.5f, 4));
  EXPECT_EQ(rb.position(), Vec3(-10, 0.5f, 4));
  EXPECT_EQ(rb.velocity(), Vec3(3, 0, 0));
  EXPECT_EQ(rb.angularVelocity(), Vec3(0, 0, -5));
  // Queries find it at once where it now is.
  EXPECT_EQ(names(world().raycastAll({-10, 0.5f, 0}, {0, 0, 1}, 10)), "car");
  steps(1);
  EXPECT_NEAR(rb.position().x, -10 + 3 * kStep, 1e-5f);
}

TEST_F(Simulation, ObjectMovedThroughItsTransformIsTeleportedAtTheNextStep) {
  world().setGravity({0, 0, 0});
  RigidBody& rb = ball("shell", {0, 0, 0});
  rb.setVelocity({0, 0, 25});
  // Only the transform is moved here; the step takes that place over to the body first and then
  // applies the kept velocity, so z ends at 25 * 0.02 = 0.5.
  rb.transform().setPosition({4, 1, 0});
  steps(1);
  EXPECT_NEAR(rb.position().x, 4, 1e-5f);
  EXPECT_NEAR(rb.position().z, 25 * kStep, 1e-5f);
  EXPECT_EQ(rb.transform().position(), rb.position());
}

TEST_F(Simulation, SettingsComeFromContent) {
  engine::GameObject* o = rt.instantiate("prefabs/Wheel");
  ASSERT_NE(o, nullptr);
  auto* rb = o->getComponent<RigidBody>();
  auto* wheel = o->getComponent<engine::CylinderCollider>();
  ASSERT_NE(rb, nullptr);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(rb->mass, 5);
  EXPECT_EQ(rb->angularDrag, 3.5f);
  EXPECT_EQ(rb->maxAngularVelocity, 90000);
  EXPECT_FALSE(rb->useGravity);
  EXPECT_EQ(wheel->radius(), 0.4f);
  EXPECT_EQ(wheel->direction(), 2);
  EXPECT_EQ(wheel->center(), Vec3(0, 0.1f, 0));
  EXPECT_EQ(wheel->attachedBody(), rb);
}

}  // namespace
