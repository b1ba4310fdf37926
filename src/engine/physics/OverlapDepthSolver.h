#pragma once
#include <BulletCollision/NarrowPhaseCollision/btConvexPenetrationDepthSolver.h>

namespace engine {

// The penetration step of Bullet's general convex test for the world's overlap queries, which ask
// only whether shapes touch: where the test finds the shapes overlapping and would measure how deep
// (most of a query's cost when a shell's capsule lies inside a box), this reports a token depth, so
// that the pair is found exactly as before without the depth being worked out. Never used by the
// simulation, whose contacts need their real depth.
class OverlapDepthSolver : public btConvexPenetrationDepthSolver {
 public:
  bool calcPenDepth(btSimplexSolverInterface& simplexSolver, const btConvexShape* convexA, const btConvexShape* convexB,
                    const btTransform& transA, const btTransform& transB, btVector3& v, btVector3& pa, btVector3& pb,
                    btIDebugDraw* debugDraw) override;
};

}  // namespace engine
