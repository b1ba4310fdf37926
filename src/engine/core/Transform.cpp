/*
 * Stores only local values and derives world values by recursing through the parents to the root.
 * World setters go the other way, converting into the parent's space before storing. Position and
 * rotation writes here end in changed(), which stamps the transform with the runtime's new change
 * count, so lastChange() shows when a mirrored copy is stale.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

void Transform::changed() { changedAt_ = owner_.runtime().noteTransformChange(); }

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) return;  // refusing a cycle
  }
  // World values are read before the links change, because they are computed through the old
  // parent.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  changed();
  owner_.runtime().noteHierarchyChange();
  if (keepWorld) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
    // World scale 6 under parent scale 3 gives local 2. A parent axis scaled to 0 would divide by
    // zero, so the local axis becomes 0.
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                   ps.z != 0 ? worldScale.z / ps.z : 0};
  }
}

// Takes the first match at each level without backtracking: for "a/b" with two children named a,
// only the first is searched for b.
Transform* Transform::find(const std::string& path) const {
  const Transform* current = this;
  size_t start = 0;
  while (current && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->gameObject().name() == name) {
        next = child;
        break;
      }
    }
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(current);
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->transformPoint(localPosition_);
}

void Transform::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
  changed();
}

Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  return parent_->rotation() * localRotation_;
}

void Transform::setRotation(Quat world) {
  localRotation_ = (parent_ ? parent_->rotation().inverse() * world : world).normalized();
  changed();
}

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return scaled(parent_->lossyScale(), localScale_);
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  Vec3 dir = target - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays.
  if (dir.lengthSquared() < 1e-12f) return;
  setRotation(Quat::lookRotation(dir, worldUp));
}

void Transform::rotate(Vec3 axis, float degrees) {
  localRotation_ = (localRotation_ * Quat::angleAxis(degrees, axis)).normalized();
  changed();
}

Vec3 Transform::transformPoint(Vec3 local) const {
  Vec3 p = localRotation_ * scaled(localScale_, local) + localPosition_;
  return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint from the root down: parents first, then own translation, rotation and
// scale. Unrotated at position 1 with scale 2, world x 5 becomes (5 - 1) / 2 = 2.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  Vec3 q = localRotation_.inverse() * (p - localPosition_);
  return {localScale_.x != 0 ? q.x / localScale_.x : 0, localScale_.y != 0 ? q.y / localScale_.y : 0,
          localScale_.z != 0 ? q.z / localScale_.z : 0};
}

}  // namespace engine
