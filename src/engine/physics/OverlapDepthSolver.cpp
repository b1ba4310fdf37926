#include "engine/physics/OverlapDepthSolver.h"

#include <LinearMath/btTransform.h>

namespace engine {

// The overlap depth reported: any depth makes the pair count as touching.
constexpr btScalar kTokenDepth = 1e-3f;

bool OverlapDepthSolver::calcPenDepth(btSimplexSolverInterface&, const btConvexShape*, const btConvexShape*,
                                      const btTransform& transA, const btTransform& transB, btVector3& v,
                                      btVector3& pa, btVector3& pb, btIDebugDraw*) {
  // Any direction will do; the one between the shapes' origins where they differ.
  v = transB.getOrigin() - transA.getOrigin();
  v = v.fuzzyZero() ? btVector3(0, 1, 0) : v.normalized();
  pa = transA.getOrigin();
  pb = pa + v * kTokenDepth;
  return true;
}

}  // namespace engine
