#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/OverlapDepthSolver.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereBoxAlgorithm.h"

namespace engine {
namespace {

btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// What the user pointer of one of our Bullet collision objects points to, told by its user index.
constexpr int kStaticCollider = 1;
constexpr int kBody = 2;

// Bullet multiplies the frictions of two touching objects; static colliders take 1 so that a body's
// own friction is what it meets on the ground.
constexpr float kStaticFriction = 1;
constexpr float kLightestBody = 1e-4f;
// The stand-in shape of a body without colliders; it collides with nothing and sets its inertia.
constexpr float kNoColliderRadius = 0.5f;

// The stand-in shape: a sphere whose bounds stay put wherever the body goes. The body is in no
// collision group, so its bounds meet nothing; bounds that never move keep Bullet from moving it in
// the broadphase tree, and looking for new pairs, after every step.
struct NoColliderShape : btSphereShape {
  NoColliderShape() : btSphereShape(kNoColliderRadius) {}
  void getAabb(const btTransform&, btVector3& aabbMin, btVector3& aabbMax) const override {
    aabbMin = btVector3(-kNoColliderRadius, -kNoColliderRadius, -kNoColliderRadius);
    aabbMax = btVector3(kNoColliderRadius, kNoColliderRadius, kNoColliderRadius);
  }
};
// Bullet turns a body by at most this angle per step (a larger spin comes out wrong): beyond it the
// world integrates the rotation itself.
constexpr float kBulletTurnLimit = 0.25f * 3.14159265358979f;

// Bullet's damping d keeps (1 - d)^dt of a velocity per step; a drag of c per second keeps
// 1 - c * dt of it, so d = 1 - (1 - c * dt)^(1 / dt).
float dampingFor(float perSecond, float dt) {
  if (perSecond <= 0 || dt <= 0) return 0;
  float keep = std::max(0.0f, 1 - perSecond * dt);
  return std::clamp(1 - std::pow(keep, 1 / dt), 0.0f, 1.0f);
}

}  // namespace

struct Collider::State {
  Collider* owner = nullptr;
  ColliderGeometry geometry;
  std::unique_ptr<btCollisionShape> shape;
  // False while waiting to learn whether it belongs to a body or is static.
  bool resolved = false;
  RigidBody::State* body = nullptr;           // the body whose compound holds the shape
  std::unique_ptr<btCollisionObject> object;  // the collision object of a static collider
  // Static: the world pose last given to Bullet. Part of a body: the pose relative to the body.
  Vec3 position;
  Quat rotation;
  bool trigger = false;
  // Static: a setter changed the collider's settings since it was last read, and the transform's
  // last change then (Transform::lastChange).
  bool settingsDirty = false;
  uint64_t poseReadAt = 0;
  const Transform* transform = nullptr;  // the collider's object's, read before every query
};

struct RigidBody::State {
  RigidBody* owner = nullptr;
  btCompoundShape compound{false};
  NoColliderShape noCollider;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider::State*> parts;  // compound child i is parts[i]
  // The parts or the mass changed: rebuild the compound and the mass properties before use.
  bool shapeDirty = true;
  bool inWorld = false;
  // The object's world pose when the body and the transform last agreed, and the transform's last
  // change then (Transform::lastChange): while that stands still they still agree.
  Vec3 position;
  Quat rotation;
  uint64_t poseReadAt = 0;
  btQuaternion rotationBeforeStep;
  // Settings as last handed to Bullet.
  float mass = 0;
  bool kinematic = false;
  bool gravity = false;
  float drag = -1, angularDrag = -1, dampingStep = -1;
  float friction = -1, rollingFriction = -1;
  int constraints = 0;
};

struct PhysicsWorld::Impl {
  // Bullet's pools for contact manifolds and collision algorithms hold 4096 of each up front
  // (3.6 MB); a level has a few hundred pairs at most, and past its pool Bullet allocates as usual.
  static btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }

  Impl();
  ~Impl();

  // ---- registration ----
  void unresolve(Collider::State& s);
  void resolve();
  RigidBody::State* bodyFor(const Collider& collider) const;
  void makeStatic(Collider::State& s);
  void markDirty(RigidBody::State& b);
  void removeFromWorld(RigidBody::State& b);

  // ---- bringing Bullet up to date ----
  void prepareStep(float dt, uint64_t transformChanges);
  void prepareQuery(uint64_t transformChanges);
  void rebuildDirtyBodies();
  void rebuild(RigidBody::State& b);
  bool partsChanged(RigidBody::State& b) const;
  void syncPose(RigidBody::State& b);
  void syncStatic(Collider::State& s);
  void syncStatics(bool anyTransformMoved);
  void applySettings(RigidBody::State& b, float dt);
  void applyGravity(RigidBody::State& b);
  void writeBack();
  static void clampSpin(RigidBody::State& b);
  static void beforeTick(btDynamicsWorld* world, btScalar dt);
  static void afterTick(btDynamicsWorld* world, btScalar dt);
  Collider* colliderOf(const btCollisionObject& object, int child) const;

  btDefaultCollisionConfiguration configuration{poolSizes()};
  // Spheres against boxes (every traffic vehicle on the ground) get their exact contact.
  SphereBoxAlgorithm::CreateFunc sphereBox{false}, boxSphere{true};
  // The queries' probes (spheres and capsules) only ask whether they touch a shape.
  OverlapDepthSolver overlapDepth;
  btConvexConvexAlgorithm::CreateFunc overlapTest{&overlapDepth};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PhysicsQuery query;
  Vec3 gravity{0, -9.81f, 0};

  std::vector<std::unique_ptr<RigidBody::State>> bodies;      // creation order
  std::vector<std::unique_ptr<Collider::State>> colliders;    // creation order
  std::vector<Collider::State*> unresolved;
  std::vector<Collider::State*> statics;
  std::vector<RigidBody::State*> dirtyBodies;
  int kinematicBodies = 0;
  // Some static collider's settings changed through a setter since the statics were last read.
  bool staticSettingsChanged = false;
  // The runtime's transform change count when static colliders and kinematic bodies last followed
  // their transforms: while it stands still, queries need not read them again.
  uint64_t posesReadAt = ~uint64_t{0};
};

// ---------------------------------------------------------------- the Bullet world

PhysicsWorld::Impl::Impl()
    : query(world, [this](const btCollisionObject& o, int child) { return colliderOf(o, child); }) {
  dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
  for (int probe : {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE})
    for (int shape : {BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE})
      dispatcher.registerClosestPointsCreateFunc(probe, shape, &overlapTest);
  dispatcher.registerClosestPointsCreateFunc(CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &overlapTest);
  world.setGravity(toBt(gravity));
  // Bounds of what did not move are not recomputed every step: static colliders update theirs when
  // moved (syncStatic), bodies when awake or moved by hand.
  world.setForceUpdateAllAabbs(false);
  world.setInternalTickCallback(&Impl::beforeTick, this, true);
  world.setInternalTickCallback(&Impl::afterTick, this, false);
}

PhysicsWorld::Impl::~Impl() {
  // Everything leaves the Bullet world before it goes; components still registered forget their state.
  for (auto& b : bodies) {
    removeFromWorld(*b);
    b->owner->state_ = nullptr;
    b->owner->world_ = nullptr;
  }
  for (auto& s : colliders) {
    if (s->object) world.removeCollisionObject(s->object.get());
    s->owner->state_ = nullptr;
    s->owner->world_ = nullptr;
  }
}

Collider* PhysicsWorld::Impl::colliderOf(const btCollisionObject& object, int child) const {
  if (object.getUserIndex() == kStaticCollider) return static_cast<Collider::State*>(object.getUserPointer())->owner;
  if (object.getUserIndex() != kBody) return nullptr;
  const auto& parts = static_cast<RigidBody::State*>(object.getUserPointer())->parts;
  if (child < 0 && parts.size() == 1) child = 0;
  return child >= 0 && child < static_cast<int>(parts.size()) ? parts[child]->owner : nullptr;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Impl::removeFromWorld(RigidBody::State& b) {
  if (b.inWorld) world.removeRigidBody(b.body.get());
  b.inWorld = false;
  // Out of the world nothing refers to the children any more; they are re-added on rebuild.
  while (b.compound.getNumChildShapes() > 0) b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
  b.body->setCollisionShape(&b.noCollider);
}

void PhysicsWorld::Impl::markDirty(RigidBody::State& b) {
  if (!b.shapeDirty) dirtyBodies.push_back(&b);
  b.shapeDirty = true;
}

// Takes a collider out of wherever it is in the Bullet world and queues it to be placed again.
void PhysicsWorld::Impl::unresolve(Collider::State& s) {
  if (!s.resolved) return;
  if (s.object) {
    world.removeCollisionObject(s.object.get());
    s.object.reset();
    std::erase(statics, &s);
  }
  if (RigidBody::State* b = s.body) {
    removeFromWorld(*b);
    std::erase(b->parts, &s);
    markDirty(*b);
    s.body = nullptr;
  }
  s.resolved = false;
  unresolved.push_back(&s);
}

// The nearest body up the hierarchy, starting with the collider's own object.
RigidBody::State* PhysicsWorld::Impl::bodyFor(const Collider& collider) const {
  for (const GameObject* o = &collider.gameObject(); o; o = o->parent()) {
    for (RigidBody* rb : o->getComponents<RigidBody>())
      if (rb->state_) return rb->state_;
  }
  return nullptr;
}

void PhysicsWorld::Impl::resolve() {
  if (unresolved.empty()) return;
  std::vector<Collider::State*> pending;
  pending.swap(unresolved);
  for (Collider::State* s : pending) {
    s->resolved = true;
    if (RigidBody::State* b = bodyFor(*s->owner)) {
      s->body = b;
      b->parts.push_back(s);
      removeFromWorld(*b);
      markDirty(*b);
    } else {
      makeStatic(*s);
    }
  }
}

void PhysicsWorld::Impl::makeStatic(Collider::State& s) {
  Transform& t = s.owner->transform();
  s.geometry = ColliderGeometry::of(*s.owner, t.lossyScale());
  s.shape = s.geometry.createShape();
  s.position = t.transformPoint(s.owner->center());
  s.rotation = t.rotation();
  s.trigger = s.owner->isTrigger();
  s.settingsDirty = false;
  s.poseReadAt = t.lastChange();
  s.transform = &t;
  s.object = std::make_unique<btCollisionObject>();
  s.object->setCollisionShape(s.shape.get());
  s.object->setUserPointer(&s);
  s.object->setUserIndex(kStaticCollider);
  s.object->setFriction(kStaticFriction);
  s.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  s.object->setWorldTransform(btTransform(toBt(s.rotation), toBt(s.position)));
  // As Bullet does with static rigid bodies: a sleeping static object takes part in the contacts
  // of awake bodies only, and its bounds are not recomputed every step.
  s.object->setActivationState(ISLAND_SLEEPING);
  world.addCollisionObject(s.object.get(), btBroadphaseProxy::StaticFilter,
                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  statics.push_back(&s);
}

// ---------------------------------------------------------------- bringing Bullet up to date

// Reads again the static colliders whose settings a setter changed or (when some transform of the
// runtime moved) whose own transform changed since they were last read, in creation order.
void PhysicsWorld::Impl::syncStatics(bool anyTransformMoved) {
  if (!anyTransformMoved && !staticSettingsChanged) return;
  for (Collider::State* s : statics)
    if (s->settingsDirty || (anyTransformMoved && s->transform->lastChange() != s->poseReadAt)) syncStatic(*s);
  staticSettingsChanged = false;
}

void PhysicsWorld::Impl::prepareQuery(uint64_t transformChanges) {
  resolve();
  rebuildDirtyBodies();
  const bool moved = transformChanges != posesReadAt;
  if (moved && kinematicBodies > 0)
    for (auto& b : bodies)
      if (b->kinematic) syncPose(*b);
  syncStatics(moved);
  posesReadAt = transformChanges;
}

void PhysicsWorld::Impl::prepareStep(float dt, uint64_t transformChanges) {
  resolve();
  for (auto& b : bodies) {
    RigidBody& rb = *b->owner;
    if (!b->shapeDirty && (rb.isKinematic != b->kinematic || rb.mass != b->mass || partsChanged(*b))) markDirty(*b);
    if (!b->shapeDirty) syncPose(*b);
  }
  rebuildDirtyBodies();
  for (auto& b : bodies) applySettings(*b, dt);
  syncStatics(transformChanges != posesReadAt);
  posesReadAt = transformChanges;
}

void PhysicsWorld::Impl::rebuildDirtyBodies() {
  std::vector<RigidBody::State*> dirty;
  dirty.swap(dirtyBodies);
  for (RigidBody::State* b : dirty) rebuild(*b);
}

// A part's pose relative to its body, composed from the local transforms between them, so that it
// stays exactly the same while nothing between them moves.
static void relativePose(const Collider& part, const GameObject& bodyObject, Vec3& position, Quat& rotation) {
  Vec3 p = part.center();
  Quat r = Quat::identity();
  for (const Transform* t = &part.transform(); t && t != &bodyObject.transform(); t = t->parent()) {
    p = t->localRotation() * scaled(t->localScale(), p) + t->localPosition();
    r = t->localRotation() * r;
  }
  position = scaled(bodyObject.transform().lossyScale(), p);
  rotation = r;
}

bool PhysicsWorld::Impl::partsChanged(RigidBody::State& b) const {
  for (Collider::State* s : b.parts) {
    if (ColliderGeometry::of(*s->owner, s->owner->transform().lossyScale()) != s->geometry) return true;
    Vec3 p;
    Quat r;
    relativePose(*s->owner, b.owner->gameObject(), p, r);
    if (p != s->position || r != s->rotation || s->owner->isTrigger() != s->trigger) return true;
  }
  return false;
}

void PhysicsWorld::Impl::rebuild(RigidBody::State& b) {
  removeFromWorld(b);
  RigidBody& rb = *b.owner;
  btRigidBody& body = *b.body;
  float mass = std::max(rb.mass, kLightestBody);

  float totalVolume = 0;
  for (Collider::State* s : b.parts) {
    ColliderGeometry g = ColliderGeometry::of(*s->owner, s->owner->transform().lossyScale());
    if (!s->shape || g != s->geometry) {
      s->geometry = g;
      s->shape = g.createShape();
    }
    totalVolume += g.volume();
  }

  // The inertia of the whole: each part's own, turned into the body's frame, plus its offset
  // (parallel axes). Bullet keeps a diagonal inertia, so the off-diagonal terms are dropped.
  btVector3 inertia(0, 0, 0);
  bool allTriggers = !b.parts.empty();
  for (Collider::State* s : b.parts) {
    relativePose(*s->owner, rb.gameObject(), s->position, s->rotation);
    s->trigger = s->owner->isTrigger();
    allTriggers = allTriggers && s->trigger;
    btTransform local(toBt(s->rotation), toBt(s->position));
    b.compound.addChildShape(local, s->shape.get());
    float share = totalVolume > 0 ? s->geometry.volume() / totalVolume : 1.0f / b.parts.size();
    btScalar partMass = mass * share;
    btVector3 own;
    s->shape->calculateLocalInertia(partMass, own);
    btMatrix3x3 turned = local.getBasis().scaled(own) * local.getBasis().transpose();
    btVector3 d = local.getOrigin();
    inertia += btVector3(turned[0][0], turned[1][1], turned[2][2]) +
               partMass * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(), d.x() * d.x() + d.y() * d.y());
  }
  if (b.parts.empty()) {
    b.noCollider.calculateLocalInertia(mass, inertia);
  } else if (b.parts.size() == 1 && b.parts[0]->position == Vec3{} && b.parts[0]->rotation == Quat::identity()) {
    // A single collider at the body's own pose is the body's shape itself: the same contacts,
    // without Bullet going through a compound for every pair.
    body.setCollisionShape(b.parts[0]->shape.get());
  } else {
    b.compound.recalculateLocalAabb();
    body.setCollisionShape(&b.compound);
  }

  b.kinematic = rb.isKinematic;
  b.mass = rb.mass;
  body.setMassProps(b.kinematic ? 0 : mass, b.kinematic ? btVector3(0, 0, 0) : inertia);
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (allTriggers) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);
  body.updateInertiaTensor();
  body.forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  body.setDeactivationTime(0);

  Transform& t = rb.transform();
  b.position = t.position();
  b.rotation = t.rotation();
  b.poseReadAt = t.lastChange();
  btTransform pose(toBt(b.rotation), toBt(b.position));
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  applyGravity(b);

  // A body without colliders is in the world (it simulates) but in no collision group.
  int group = b.parts.empty() ? 0 : btBroadphaseProxy::DefaultFilter;
  int mask = b.parts.empty() ? 0 : btBroadphaseProxy::AllFilter;
  world.addRigidBody(&body, group, mask);
  b.inWorld = true;
  b.shapeDirty = false;

  kinematicBodies = 0;
  for (auto& other : bodies) kinematicBodies += other->kinematic ? 1 : 0;
}

// Follows the object's transform when game code moved it (or always, for a kinematic body).
void PhysicsWorld::Impl::syncPose(RigidBody::State& b) {
  Transform& t = b.owner->transform();
  const uint64_t changedAt = t.lastChange();
  if (changedAt == b.poseReadAt) return;
  b.poseReadAt = changedAt;
  Vec3 p = t.position();
  Quat r = t.rotation();
  if (p == b.position && r == b.rotation) return;
  b.position = p;
  b.rotation = r;
  btTransform pose(toBt(r), toBt(p));
  b.body->setWorldTransform(pose);
  // A kinematic body keeps its previous pose there: Bullet derives its velocity from the move.
  if (!b.kinematic) {
    b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
  }
  if (b.inWorld) world.updateSingleAabb(b.body.get());
}

void PhysicsWorld::Impl::syncStatic(Collider::State& s) {
  Collider& c = *s.owner;
  Transform& t = c.transform();
  s.settingsDirty = false;
  s.poseReadAt = t.lastChange();
  ColliderGeometry g = ColliderGeometry::of(c, t.lossyScale());
  if (g != s.geometry) {
    // A new shape: out of the world first, so no contact keeps the old one.
    world.removeCollisionObject(s.object.get());
    s.geometry = g;
    auto shape = g.createShape();
    s.object->setCollisionShape(shape.get());
    s.shape = std::move(shape);
    world.addCollisionObject(s.object.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }
  if (c.isTrigger() != s.trigger) {
    s.trigger = c.isTrigger();
    int flags = s.object->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.object->setCollisionFlags(flags | (s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  }
  Vec3 p = t.transformPoint(c.center());
  Quat r = t.rotation();
  if (p == s.position && r == s.rotation) return;
  s.position = p;
  s.rotation = r;
  s.object->setWorldTransform(btTransform(toBt(r), toBt(p)));
  world.updateSingleAabb(s.object.get());
}

void PhysicsWorld::Impl::applyGravity(RigidBody::State& b) {
  b.gravity = b.owner->useGravity;
  bool pulled = b.gravity && !b.kinematic;
  int flags = b.body->getFlags();
  b.body->setFlags(pulled ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
  b.body->setGravity(pulled ? toBt(gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::applySettings(RigidBody::State& b, float dt) {
  RigidBody& rb = *b.owner;
  if (rb.drag != b.drag || rb.angularDrag != b.angularDrag || dt != b.dampingStep) {
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.dampingStep = dt;
    b.body->setDamping(dampingFor(rb.drag, dt), dampingFor(rb.angularDrag, dt));
  }
  if (rb.useGravity != b.gravity) {
    applyGravity(b);
    b.body->activate(true);
  }
  if (rb.friction != b.friction || rb.rollingFriction != b.rollingFriction) {
    b.friction = rb.friction;
    b.rollingFriction = rb.rollingFriction;
    b.body->setFriction(rb.friction);
    b.body->setRollingFriction(rb.rollingFriction);
  }
  if (rb.constraints != b.constraints) {
    b.constraints = rb.constraints;
    auto freeFactor = [&](int flag) { return (rb.constraints & flag) ? 0.0f : 1.0f; };
    b.body->setLinearFactor(btVector3(freeFactor(RigidBody::FreezePositionX), freeFactor(RigidBody::FreezePositionY),
                                      freeFactor(RigidBody::FreezePositionZ)));
    b.body->setAngularFactor(btVector3(freeFactor(RigidBody::FreezeRotationX), freeFactor(RigidBody::FreezeRotationY),
                                       freeFactor(RigidBody::FreezeRotationZ)));
  }
}

void PhysicsWorld::Impl::clampSpin(RigidBody::State& b) {
  float most = std::max(b.owner->maxAngularVelocity, 0.0f);
  btVector3 w = b.body->getAngularVelocity();
  if (w.length2() > most * most) b.body->setAngularVelocity(w * (most / w.length()));
}

// Before Bullet's step: the spin cap applies to what the solver sees.
void PhysicsWorld::Impl::beforeTick(btDynamicsWorld* world, btScalar) {
  auto& self = *static_cast<Impl*>(world->getWorldUserInfo());
  for (auto& b : self.bodies) {
    if (!b->inWorld || b->kinematic || !b->body->isActive()) continue;
    if (b->constraints) {
      // Bullet's factors filter forces and impulses only; velocities set by hand are filtered here.
      b->body->setLinearVelocity(b->body->getLinearVelocity() * b->body->getLinearFactor());
      b->body->setAngularVelocity(b->body->getAngularVelocity() * b->body->getAngularFactor());
    }
    clampSpin(*b);
    b->rotationBeforeStep = b->body->getWorldTransform().getRotation();
  }
}

// After Bullet's step: cap the spin the solver produced, and where Bullet's turn limit (or the cap)
// made its rotation wrong, turn the body by its actual spin from where it started the step.
void PhysicsWorld::Impl::afterTick(btDynamicsWorld* world, btScalar dt) {
  auto& self = *static_cast<Impl*>(world->getWorldUserInfo());
  for (auto& b : self.bodies) {
    btRigidBody& body = *b->body;
    if (!b->inWorld || b->kinematic || !body.isActive()) continue;
    float solved = body.getAngularVelocity().length();
    clampSpin(*b);
    btVector3 w = body.getAngularVelocity();
    float speed = w.length();
    if (solved * dt <= kBulletTurnLimit && speed == solved) continue;
    btTransform pose = body.getWorldTransform();
    btQuaternion turned = b->rotationBeforeStep;
    if (speed * dt > 1e-6f) turned = btQuaternion(w / speed, speed * dt) * turned;
    pose.setRotation(turned.normalized());
    body.setWorldTransform(pose);
  }
}

void PhysicsWorld::Impl::writeBack() {
  for (auto& b : bodies) {
    btRigidBody& body = *b->body;
    if (!b->inWorld || b->kinematic || !body.isActive()) continue;
    Transform& t = b->owner->transform();
    const btTransform& pose = body.getWorldTransform();
    t.setPosition(fromBt(pose.getOrigin()));
    t.setRotation(fromBt(pose.getRotation()));
    // Read back: the transform's own rounding is what the next step compares against.
    b->position = t.position();
    b->rotation = t.rotation();
    b->poseReadAt = t.lastChange();
    // Bullet computed the bounds before it moved the body; queries until the next step need the new
    // ones (a body without colliders has none that matter).
    if (!b->parts.empty()) world.updateSingleAabb(&body);
  }
}

// ---------------------------------------------------------------- PhysicsWorld

GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime), impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(Vec3 g) {
  impl_->gravity = g;
  impl_->world.setGravity(toBt(g));
  // Bullet hands the world's gravity to awake bodies only; every body gets it here.
  for (auto& b : impl_->bodies) {
    impl_->applyGravity(*b);
    if (b->gravity) b->body->activate(true);
  }
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                                 ColliderFilter wanted) {
  impl_->prepareQuery(runtime_.transformChangeCount());
  return impl_->query.raycastAll(origin, direction, maxDistance, layerMask, wanted);
}

std::vector<RaycastHit> PhysicsWorld::overlapCapsule(Vec3 from, Vec3 to, float radius, unsigned layerMask) {
  impl_->prepareQuery(runtime_.transformChangeCount());
  return impl_->query.overlapCapsule(from, to, radius, layerMask);
}

void PhysicsWorld::fixedStep(float dt) {
  if (dt <= 0) return;
  impl_->prepareStep(dt, runtime_.transformChangeCount());
  impl_->world.stepSimulation(dt, 0);
  impl_->writeBack();
  // The step moved dynamic bodies only, never a static collider or a kinematic body (colliders
  // below a body are part of it): the poses read before it stay current.
  impl_->posesReadAt = runtime_.transformChangeCount();
}

std::size_t PhysicsWorld::collisionObjectCount() {
  impl_->prepareQuery(runtime_.transformChangeCount());
  return static_cast<std::size_t>(impl_->world.getNumCollisionObjects());
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::addCollider(Collider& collider) {
  if (collider.state_) return;
  auto s = std::make_unique<Collider::State>();
  s->owner = &collider;
  collider.state_ = s.get();
  collider.world_ = this;
  impl_->unresolved.push_back(s.get());
  impl_->colliders.push_back(std::move(s));
}

void PhysicsWorld::removeCollider(Collider& collider) {
  Collider::State* s = collider.state_;
  if (!s) return;
  impl_->unresolve(*s);
  std::erase(impl_->unresolved, s);
  collider.state_ = nullptr;
  std::erase_if(impl_->colliders, [s](const auto& owned) { return owned.get() == s; });
}

void Collider::noteSettingsChanged() {
  // A body's parts are compared with their settings before every step; an unresolved collider is
  // read whole when it is placed.
  if (!state_->object) return;
  state_->settingsDirty = true;
  world_->impl_->staticSettingsChanged = true;
}

RigidBody* PhysicsWorld::attachedBody(const Collider& collider) {
  impl_->resolve();
  Collider::State* s = collider.state_;
  return s && s->body ? s->body->owner : nullptr;
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::addBody(RigidBody& rb) {
  if (rb.state_) return;
  auto b = std::make_unique<RigidBody::State>();
  b->owner = &rb;
  btVector3 inertia;
  b->noCollider.calculateLocalInertia(std::max(rb.mass, kLightestBody), inertia);
  b->body = std::make_unique<btRigidBody>(
      btRigidBody::btRigidBodyConstructionInfo(std::max(rb.mass, kLightestBody), nullptr, &b->noCollider, inertia));
  b->body->setUserPointer(b.get());
  b->body->setUserIndex(kBody);
  b->body->setLinearVelocity(toBt(rb.velocity_));
  b->body->setAngularVelocity(toBt(rb.angularVelocity_));
  b->position = rb.transform().position();
  b->rotation = rb.transform().rotation();
  b->body->setWorldTransform(btTransform(toBt(b->rotation), toBt(b->position)));
  rb.state_ = b.get();
  rb.world_ = this;
  impl_->dirtyBodies.push_back(b.get());
  impl_->bodies.push_back(std::move(b));
  // Colliders below this object may belong to it now.
  for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>(true))
    if (c->state_ && c->world_ == this) impl_->unresolve(*c->state_);
}

void PhysicsWorld::removeBody(RigidBody& rb) {
  RigidBody::State* b = rb.state_;
  if (!b) return;
  impl_->removeFromWorld(*b);
  rb.velocity_ = fromBt(b->body->getLinearVelocity());
  rb.angularVelocity_ = fromBt(b->body->getAngularVelocity());
  // Its colliders find another body or become static.
  for (Collider::State* s : b->parts) {
    s->body = nullptr;
    s->resolved = false;
    impl_->unresolved.push_back(s);
  }
  std::erase(impl_->dirtyBodies, b);
  rb.state_ = nullptr;
  std::erase_if(impl_->bodies, [b](const auto& owned) { return owned.get() == b; });
  impl_->kinematicBodies = 0;
  for (auto& other : impl_->bodies) impl_->kinematicBodies += other->kinematic ? 1 : 0;
}

Vec3 PhysicsWorld::bodyVelocity(const RigidBody& rb) const { return fromBt(rb.state_->body->getLinearVelocity()); }

void PhysicsWorld::setBodyVelocity(RigidBody& rb, Vec3 v) {
  rb.state_->body->setLinearVelocity(toBt(v));
  rb.state_->body->activate(true);
}

Vec3 PhysicsWorld::bodyAngularVelocity(const RigidBody& rb) const {
  return fromBt(rb.state_->body->getAngularVelocity());
}

void PhysicsWorld::setBodyAngularVelocity(RigidBody& rb, Vec3 w) {
  rb.state_->body->setAngularVelocity(toBt(w));
  rb.state_->body->activate(true);
}

void PhysicsWorld::addBodyTorque(RigidBody& rb, Vec3 torque) {
  // Bullet clears forces and torques after every step, so this acts over the next step only.
  rb.state_->body->applyTorque(toBt(torque));
  rb.state_->body->activate(true);
}

void PhysicsWorld::setBodyPosition(RigidBody& rb, Vec3 world) {
  RigidBody::State& b = *rb.state_;
  Transform& t = rb.transform();
  t.setPosition(world);
  b.position = t.position();
  b.rotation = t.rotation();
  b.poseReadAt = t.lastChange();
  btTransform pose(toBt(b.rotation), toBt(world));
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  b.body->activate(true);
  if (b.inWorld) impl_->world.updateSingleAabb(b.body.get());
}

Vec3 PhysicsWorld::bodyPosition(const RigidBody& rb) const {
  return fromBt(rb.state_->body->getWorldTransform().getOrigin());
}

}  // namespace engine
