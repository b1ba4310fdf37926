/*
 * Works out the one contact between a sphere and a box in closed form for Bullet's dispatcher. The
 * create function builds an algorithm for a pair, its constructor borrows or acquires a manifold,
 * and processCollision adds at most one point to it per call. The swapped flag set at creation
 * tells which body is the sphere, and the ownership flag decides whether this object releases,
 * lists and refreshes the manifold.
 */
#include "engine/physics/SphereBoxAlgorithm.h"

#include <btBulletCollisionCommon.h>

namespace engine {

SphereBoxAlgorithm::SphereBoxAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                                       const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                       bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1), manifold_(manifold), swapped_(swapped) {
  const btCollisionObject* sphere = (swapped ? body1 : body0)->getCollisionObject();
  const btCollisionObject* box = (swapped ? body0 : body1)->getCollisionObject();
  // A manifold passed in is only borrowed. Otherwise one is taken from the dispatcher, but just
  // for a pair that may collide, so manifold_ can stay null and processCollision must check it.
  if (!manifold_ && m_dispatcher->needsCollision(sphere, box)) {
    manifold_ = m_dispatcher->getNewManifold(sphere, box);
    ownManifold_ = true;
  }
}

SphereBoxAlgorithm::~SphereBoxAlgorithm() {
  if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void SphereBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

void SphereBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                          const btDispatcherInfo&, btManifoldResult* resultOut) {
  if (!manifold_) return;
  const btCollisionObjectWrapper* sphereWrap = swapped_ ? body1 : body0;
  const btCollisionObjectWrapper* boxWrap = swapped_ ? body0 : body1;
  const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
  const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
  resultOut->setPersistentManifold(manifold_);

  // Everything in the box's frame.
  const btTransform& boxPose = boxWrap->getWorldTransform();
  const btVector3 center = boxPose.invXform(sphereWrap->getWorldTransform().getOrigin());
  const btVector3& core = box->getHalfExtentsWithoutMargin();
  const btScalar margin = box->getMargin();
  const btScalar radius = sphere->getRadius();

  btVector3 nearest = center;  // the point of the inner box nearest the sphere's centre
  // Clamps each axis to [-core, core]. With core (1, 1, 1), a centre at (0, 1.5, 0) gives nearest
  // (0, 1, 0); radius 0.5 and margin 0.04 then give distance 0.5 - 0.5 - 0.04 = -0.04.
  nearest.setMax(-core);
  nearest.setMin(core);
  btVector3 normal;  // out of the box towards the sphere
  btScalar distance;  // between the surfaces, negative when they overlap
  const btVector3 offset = center - nearest;
  const btScalar length2 = offset.length2();
  // A near-zero offset has no usable direction, and dividing by its length would spoil the normal.
  if (length2 > SIMD_EPSILON * SIMD_EPSILON) {
    const btScalar length = btSqrt(length2);
    normal = offset / length;
    distance = length - radius - margin;
  } else {
    // The centre is inside the inner box: the sphere leaves through the nearest face.
    int axis = 0;
    btScalar room = core[0] - btFabs(center[0]);
    for (int i = 1; i < 3; ++i) {
      const btScalar r = core[i] - btFabs(center[i]);
      if (r < room) {
        room = r;
        axis = i;
      }
    }
    normal.setZero();
    normal[axis] = center[axis] < 0 ? -1 : 1;
    nearest = center;
    nearest[axis] = normal[axis] * core[axis];
    // The centre must cross room before it even reaches the face. With core (1, 1, 1), centre
    // (0.8, 0, 0), radius 0.5 and margin 0.04, room is 0.2 and distance -0.74.
    distance = -room - radius - margin;
  }

  // Near misses within the threshold are recorded too, so distance may be positive here.
  if (distance < manifold_->getContactBreakingThreshold() + resultOut->m_closestPointDistanceThreshold) {
    const btVector3 onBox = boxPose(nearest + normal * margin);
    // If the manifold's second body is the sphere, the normal flips and the point shifts by
    // distance onto the sphere's surface.
    const btVector3 worldNormal = boxPose.getBasis() * normal;
    // The result takes the normal on the manifold's second body and the point on it.
    if (manifold_->getBody0() == sphereWrap->getCollisionObject())
      resultOut->addContactPoint(worldNormal, onBox, distance);
    else
      resultOut->addContactPoint(-worldNormal, onBox + worldNormal * distance, distance);
  }
  if (ownManifold_) resultOut->refreshContactPoints();
}

btCollisionAlgorithm* SphereBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                               const btCollisionObjectWrapper* body0,
                                                                               const btCollisionObjectWrapper* body1) {
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereBoxAlgorithm));
  // Built in the dispatcher's own memory, so it must go back through the dispatcher, not through
  // delete.
  return new (memory) SphereBoxAlgorithm(info.m_manifold, info, body0, body1, m_swapped);
}

}  // namespace engine
