#pragma once
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btPersistentManifold;

namespace engine {

// The contact of a sphere with a box in a physics step, worked out exactly rather than by Bullet's
// general convex test. That test treats a sphere resting on a box as a penetration and runs its
// penetration-depth solver for it every step, which made a level's resting traffic most of a step's
// cost. Bullet's convex shapes have rounded edges (the box's margin), and so has this: the box is its
// inner box grown by the margin, the sphere a point grown by its radius, and the contact lies along
// the shortest line between the two cores - the answer the convex test converges to, at the same
// distances, with the same single point per step.
class SphereBoxAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  SphereBoxAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                     const btCollisionObjectWrapper* sphere, const btCollisionObjectWrapper* box, bool swapped);
  ~SphereBoxAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

  // For the dispatcher: sphere first, or (swapped) box first.
  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    explicit CreateFunc(bool boxFirst) { m_swapped = boxFirst; }
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
  };

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool ownManifold_ = false;
  bool swapped_ = false;  // body 0 is the box
};

}  // namespace engine
