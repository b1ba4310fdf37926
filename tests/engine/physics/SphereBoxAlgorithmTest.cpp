#include <cmath>
#include <optional>

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include "engine/physics/SphereBoxAlgorithm.h"

namespace {

struct Contact {
  btVector3 normal;  // on the manifold's second body, pointing at the first
  btVector3 onB;     // the point on the manifold's second body
  float distance;
  const btCollisionObject* first;
};

// Two collision objects in a Bullet world, with Bullet's own algorithms or with the exact sphere-box
// one registered in both orders; the contact Bullet keeps after one collision pass.
class SphereBoxWorld {
 public:
  explicit SphereBoxWorld(bool exact) {
    if (exact) {
      dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
      dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
    }
  }
  ~SphereBoxWorld() {
    world_.removeCollisionObject(&sphere_);
    world_.removeCollisionObject(&box_);
  }

  std::optional<Contact> contact(float radius, btVector3 center, btVector3 half, const btTransform& boxPose, bool boxFirst) {
    btSphereShape sphereShape(radius);
    btBoxShape boxShape(half);
    sphere_.setCollisionShape(&sphereShape);
    sphere_.setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
    box_.setCollisionShape(&boxShape);
    box_.setWorldTransform(boxPose);
    // The broadphase orders the pair by which was added first.
    world_.addCollisionObject(boxFirst ? &box_ : &sphere_);
    world_.addCollisionObject(boxFirst ? &sphere_ : &box_);
    world_.performDiscreteCollisionDetection();
    std::optional<Contact> out;
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
      btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
      if (m->getNumContacts() == 0) continue;
      const btManifoldPoint& p = m->getContactPoint(0);
      out = Contact{p.m_normalWorldOnB, p.m_positionWorldOnB, p.getDistance(), m->getBody0()};
    }
    world_.removeCollisionObject(&sphere_);
    world_.removeCollisionObject(&box_);
    return out;
  }
  const btCollisionObject* sphere() const { return &sphere_; }

 private:
  engine::SphereBoxAlgorithm::CreateFunc sphereBox_{false}, boxSphere_{true};
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
  btCollisionObject sphere_, box_;
};

// The sphere's contact as seen from the sphere: the normal out of the box and the point on the box.
Contact fromSphere(Contact c, const btCollisionObject* sphere) {
  if (c.first != sphere) {
    c.normal = -c.normal;
    c.onB = c.onB + c.normal * -c.distance;
  }
  return c;
}

// Bullet's general convex test converges to the contact of the rounded box (the box's margin rounds
// its edges) with the sphere; the exact one lands on the same contact, whichever body comes first.
TEST(SphereBoxAlgorithm, MeetsTheBoxWhereBulletsConvexTestDoes) {
  const btQuaternion tilted(btVector3(1, 2, 3).normalized(), 0.7f);
  struct Case {
    const char* what;
    float radius;
    btVector3 center, half;
    btTransform boxPose;
  };
  const btTransform level(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0));
  const Case cases[] = {
      {"resting on a floor", 0.5f, {0.3f, 0.499f, 0.2f}, {80, 0.5f, 70}, level},
      {"sunk into a floor", 0.5f, {-4, 0.42f, 9}, {80, 0.5f, 70}, level},
      {"just above a floor", 0.5f, {1, 0.51f, 1}, {80, 0.5f, 70}, level},
      {"against a side face", 0.5f, {2.45f, 0.2f, 0}, {2, 1, 1}, btTransform::getIdentity()},
      {"on an edge", 0.3f, {2.2f, 1.2f, 0.1f}, {2, 1, 1}, btTransform::getIdentity()},
      {"on a corner", 0.3f, {2.1f, 1.1f, 1.1f}, {2, 1, 1}, btTransform::getIdentity()},
      {"against a turned box", 0.4f, {1.5f, 1.0f, -0.3f}, {1, 1.5f, 0.6f}, btTransform(tilted, btVector3(0.5f, 0.2f, 0))},
      {"centre inside a thick box", 0.5f, {0.2f, 1.7f, 0}, {3, 2, 3}, btTransform::getIdentity()},
  };
  SphereBoxWorld bullet(false), exact(true);
  for (const Case& c : cases) {
    for (bool boxFirst : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (boxFirst ? ", box first" : ", sphere first"));
      std::optional<Contact> want = bullet.contact(c.radius, c.center, c.half, c.boxPose, boxFirst);
      std::optional<Contact> got = exact.contact(c.radius, c.center, c.half, c.boxPose, boxFirst);
      ASSERT_TRUE(want.has_value());
      ASSERT_TRUE(got.has_value());
      Contact w = fromSphere(*want, bullet.sphere()), g = fromSphere(*got, exact.sphere());
      EXPECT_NEAR(g.distance, w.distance, 1e-3f);
      EXPECT_GT(g.normal.dot(w.normal), 0.9999f) << "normal " << g.normal.x() << " " << g.normal.y() << " " << g.normal.z();
      EXPECT_LT((g.onB - w.onB).length(), 2e-3f);
      EXPECT_NEAR(g.normal.length(), 1, 1e-5f);
    }
  }
}

// Clear of the box by more than the contact threshold, neither keeps a point.
TEST(SphereBoxAlgorithm, KeepsNoPointForASphereClearOfTheBox) {
  const btTransform level(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0));
  SphereBoxWorld bullet(false), exact(true);
  for (btVector3 center : {btVector3(0, 0.7f, 0), btVector3(2.4f, 0.4f, 0), btVector3(2.3f, 0.3f, 2.3f)}) {
    for (bool boxFirst : {false, true}) {
      EXPECT_FALSE(bullet.contact(0.5f, center, {2, 0.5f, 2}, level, boxFirst).has_value());
      EXPECT_FALSE(exact.contact(0.5f, center, {2, 0.5f, 2}, level, boxFirst).has_value())
          << center.x() << " " << center.y() << " " << center.z();
    }
  }
}

}  // namespace
