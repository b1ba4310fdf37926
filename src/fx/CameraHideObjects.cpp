/*
 * Finds what blocks the view with one ray per frame and compares it with what earlier rays hid.
 * lastHiddenObjects carries over between frames and holds what still has to be shown again;
 * hiddenObjects is rebuilt from each ray.
 */
#include "fx/CameraHideObjects.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "fx/CameraHideObject.h"

namespace {

bool contains(const std::vector<engine::Ref<CameraHideObject>>& list, const CameraHideObject* h) {
  return std::find(list.begin(), list.end(), h) != list.end();
}

// Filters the ray so that walls and ground without a CameraHideObject on the collider's own object
// yield no hits.
bool hideable(const engine::Collider& collider) { return collider.gameObject().getComponent<CameraHideObject>() != nullptr; }

}  // namespace

void CameraHideObjects::init(engine::Transform* _targetPos) {
  hiddenObjects.clear();
  targetPos = _targetPos ? &_targetPos->gameObject() : nullptr;
  lastHiddenObjects.clear();
  isSetup = true;
}

void CameraHideObjects::lateUpdate() {
  if (!isSetup) return;
  engine::GameObject* target = targetPos.get();
  if (!target) return;

  engine::Vec3 from = transform().position();
  engine::Vec3 to = target->transform().position();
  // Only what can be hidden matters: the ray tests nothing else.
  std::vector<engine::RaycastHit> hits = runtime().system<engine::PhysicsWorld>().raycastAll(
      from, to - from, engine::distance(from, to), engine::Layers::DefaultRaycastMask, &hideable);

  hiddenObjects.clear();
  for (const engine::RaycastHit& hit : hits) {
    CameraHideObject* h = hit.gameObject().getComponent<CameraHideObject>();
    if (!h) continue;
    h->hide();
    hiddenObjects.emplace_back(h);
    // An object with several colliders can be hit more than once, and one hidden earlier is
    // already listed; the check keeps one entry for each.
    if (!contains(lastHiddenObjects, h)) lastHiddenObjects.emplace_back(h);
  }

  // Shown again: every object hidden before that this ray did not meet. Destroyed ones just go.
  std::erase_if(lastHiddenObjects, [this](const engine::Ref<CameraHideObject>& ref) {
    CameraHideObject* h = ref.get();
    if (!h) return true;
    // If A and B were hidden and the ray now meets B and C, A is shown and dropped, while B and C
    // stay.
    if (contains(hiddenObjects, h)) return false;
    h->show(false);
    return true;
  });
}
