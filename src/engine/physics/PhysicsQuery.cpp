/*
 * Answers ray and capsule queries by collecting raw Bullet hits as candidates and letting finish()
 * turn them into colliders, filtered by layer and sorted by distance. A ray takes two passes: a
 * tiny sphere at its origin finds the shapes to leave out, then the ray itself gathers its hits. A
 * capsule query makes one contact test with a temporary object and keeps one hit per collider. Ray
 * queries share one probe sphere and move it on each call, so two of them must not run at once on
 * the same instance.
 */
#include "engine/physics/PhysicsQuery.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// The radius of the probe that finds what holds a ray's origin.
constexpr float kPointProbeRadius = 1e-4f;
// Bullet misbehaves on huge queries; no scene is this large.
constexpr float kLongestQuery = 1e5f;

// Bullet passes no shape info for a plain shape, which becomes -1; for a compound it puts the
// child index in the triangle field.
int childIndexOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

}  // namespace

// The object is borrowed from Bullet. The fraction is the share of the ray's length, and overlaps
// leave it at 0.
struct PhysicsQuery::Candidate {
  const btCollisionObject* object = nullptr;
  int child = -1;
  float fraction = 0;
  Vec3 point;
  Vec3 normal;
};

namespace {

struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(std::vector<PhysicsQuery::Candidate>& out, btVector3 from, btVector3 to,
               const PhysicsQuery::ColliderOf& colliderOf, PhysicsWorld::ColliderFilter wanted)
      : out_(out), from_(from), to_(to), colliderOf_(colliderOf), wanted_(wanted) {}
  // An object whose one collider the filter turns down is left out before Bullet tests the ray
  // against its shape; a compound of several is tested, and its children filtered afterwards.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!RayResultCallback::needsCollision(proxy)) return false;
    if (!wanted_) return true;
    const Collider* c = colliderOf_(*static_cast<const btCollisionObject*>(proxy->m_clientObject), -1);
    // An unknown collider passes here, because a compound's child is not known yet; finish() looks
    // it up again with the child index.
    return !c || wanted_(*c);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Normals given in the object's frame need its rotation only, not its position.
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    btVector3 point = from_.lerp(to_, r.m_hitFraction);
    out_.push_back({r.m_collisionObject, childIndexOf(r.m_localShapeInfo), static_cast<float>(r.m_hitFraction),
                    fromBt(point), fromBt(normal)});
    // Returning the unchanged fraction keeps Bullet from shortening the ray to this hit: after one
    // at 0.2, another at 0.7 is still reported.
    return m_closestHitFraction;
  }
  std::vector<PhysicsQuery::Candidate>& out_;
  btVector3 from_, to_;
  const PhysicsQuery::ColliderOf& colliderOf_;
  PhysicsWorld::ColliderFilter wanted_;
};

// Every collider the probe touches where it stands.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(std::vector<PhysicsQuery::Candidate>& out, const btCollisionObject* probe) : out_(out), probe_(probe) {}
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // The probe may come as either side of the pair, so it is told by its address and the other
    // side is recorded with its own child index.
    bool aIsProbe = a->getCollisionObject() == probe_;
    out_.push_back({aIsProbe ? b->getCollisionObject() : a->getCollisionObject(), aIsProbe ? indexB : indexA, 0, {}, {}});
    return 0;
  }
  std::vector<PhysicsQuery::Candidate>& out_;
  const btCollisionObject* probe_;
};

}  // namespace

PhysicsQuery::PhysicsQuery(btCollisionWorld& world, ColliderOf colliderOf)
    : world_(world),
      colliderOf_(std::move(colliderOf)),
      sphere_(std::make_unique<btSphereShape>(0.5f)),
      probe_(std::make_unique<btCollisionObject>()) {
  probe_->setCollisionShape(sphere_.get());
}

// Defined here because deleting the Bullet objects needs their full types, which the header only
// declares.
PhysicsQuery::~PhysicsQuery() = default;

std::vector<RaycastHit> PhysicsQuery::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                                 PhysicsWorld::ColliderFilter wanted) {
  Vec3 unit = direction.normalized();
  maxDistance = std::min(maxDistance, kLongestQuery);
  // A zero direction has normalized to the zero vector. The negated comparison turns away a NaN
  // distance as well as zero and negative ones.
  if (unit == Vec3{} || !(maxDistance > 0)) return {};

  // Bullet's ray test may report a shape that holds the origin at fraction 0; a tiny probe there
  // finds those shapes so they can be left out.
  std::vector<Candidate> inside;
  sphere_->setUnscaledRadius(kPointProbeRadius);
  probe_->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(origin)));
  OverlapCollector overlaps(inside, probe_.get());
  world_.contactTest(probe_.get(), overlaps);

  std::vector<Candidate> hits;
  // The segment is exactly maxDistance long whatever the length of the direction, so finish() can
  // turn a fraction into a distance: 0.25 of 40 is 10 units.
  btVector3 from = toBt(origin), to = toBt(origin + unit * maxDistance);
  RayCollector ray(hits, from, to, colliderOf_, wanted);
  ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  world_.rayTest(from, to, ray);
  return finish(hits, inside, maxDistance, layerMask, wanted);
}

std::vector<RaycastHit> PhysicsQuery::overlapCapsule(Vec3 from, Vec3 to, float radius, unsigned layerMask) {
  // A zero or negative radius still tests a very thin capsule.
  radius = std::max(radius, kPointProbeRadius);
  const Vec3 axis = to - from;
  // The length leaves out the round caps: a segment of 2 with radius 0.5 makes a capsule 3 long
  // overall.
  const float length = axis.length();
  // Bullet's capsule runs along its local Y: turned onto the segment and centred on it.
  btCapsuleShape capsule(radius, length);
  btCollisionObject probe;
  // With both ends at the same point there is no axis to divide out, and the capsule is a sphere
  // that needs no turn.
  const btQuaternion turn = length > 0 ? shortestArcQuat(btVector3(0, 1, 0), toBt(axis / length)) : btQuaternion::getIdentity();
  probe.setCollisionShape(&capsule);
  probe.setWorldTransform(btTransform(turn, toBt((from + to) * 0.5f)));
  std::vector<Candidate> touching;
  OverlapCollector overlaps(touching, &probe);
  world_.contactTest(&probe, overlaps);
  // Overlaps have no entry point, so every hit reports the segment's end, with a zero normal and
  // distance 0.
  for (Candidate& c : touching) c.point = to;
  std::vector<RaycastHit> out = finish(touching, {}, 0, layerMask);
  // A shape touched at several points is reported once.
  std::vector<RaycastHit> unique;
  // Hits on the same collider are identical by now, so keeping the first loses nothing.
  for (const RaycastHit& h : out)
    if (std::none_of(unique.begin(), unique.end(), [&](const RaycastHit& u) { return u.collider == h.collider; }))
      unique.push_back(h);
  return unique;
}

std::vector<RaycastHit> PhysicsQuery::finish(std::vector<Candidate>& candidates, const std::vector<Candidate>& excluded,
                                             float maxDistance, unsigned layerMask, PhysicsWorld::ColliderFilter wanted) {
  // Exclusion goes by collider, not by Bullet object: when one part of a compound holds the ray's
  // origin, its sibling parts can still be hit.
  std::vector<Collider*> skip;
  for (const Candidate& e : excluded)
    if (Collider* c = colliderOf_(*e.object, e.child)) skip.push_back(c);

  std::vector<RaycastHit> out;
  out.reserve(candidates.size());
  for (const Candidate& h : candidates) {
    Collider* c = colliderOf_(*h.object, h.child);
    // The null check comes first because the filter is handed a reference.
    if (!c || std::find(skip.begin(), skip.end(), c) != skip.end() || (wanted && !wanted(*c))) continue;
    int layer = c->gameObject().layer();
    // The range is checked before the shift, which is undefined for a negative count or one of 32
    // and more. Layer 2 tests bit value 4.
    if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
    out.push_back({c, h.point, h.normal, h.fraction * maxDistance});
  }
  // Stable, so hits at equal distance, as all overlaps are, stay in the order Bullet reported
  // them.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

}  // namespace engine
