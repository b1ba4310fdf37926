#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent, and the hierarchy itself.
// World values are derived on demand from the parent chain (no caching: hierarchies are shallow).
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  // Re-parents, keeping the world position, rotation and scale when `keepWorld` is true.
  void setParent(Transform* parent, bool keepWorld = true);
  // The first child with this name, or a path of names separated by '/'; nullptr when none.
  Transform* find(const std::string& path) const;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    changed();
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    changed();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    changed();
  }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 degrees) {
    localRotation_ = Quat::euler(degrees);
    changed();
  }

  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
  // Product of the scales up the chain (exact for unrotated or uniformly scaled parents).
  Vec3 lossyScale() const;

  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Vec3 forward() const { return rotation() * Vec3::forward(); }

  // Points the forward axis at `target` (world position), keeping up as close to `worldUp` as possible.
  void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());
  // Turns by `degrees` about `axis` taken in the object's own frame.
  void rotate(Vec3 axis, float degrees);
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  // The runtime's transform change count (Runtime::transformChangeCount) when this transform or
  // one of its ancestors last changed; 0 if none has. While it stands still, so do the world
  // position, rotation and scale: systems that mirror transforms compare it with the count at
  // their last read.
  uint64_t lastChange() const {
    uint64_t at = changedAt_;
    for (const Transform* p = parent_; p; p = p->parent_) at = at > p->changedAt_ ? at : p->changedAt_;
    return at;
  }

 private:
  friend class Runtime;
  // Counts a change of this transform with its runtime (see Runtime::transformChangeCount).
  void changed();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::one();
  uint64_t changedAt_ = 0;
};

}  // namespace engine
