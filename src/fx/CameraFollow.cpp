/*
 * Records the camera's offset once in init, then places the camera from the target's position each
 * frame.
 */
#include "fx/CameraFollow.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "level/LevelManager.h"

void CameraFollow::init(engine::GameObject* target) {
  manager = runtime().findFirst<LevelManager>();
  targetTransform = target;
  if (target) offset = transform().position() - target->transform().position();
  inited = true;
}

void CameraFollow::lateUpdate() {
  if (!inited) return;
  if (LevelManager* m = manager.get(); m && m->isGameOver) return;
  engine::GameObject* target = targetTransform.get();
  if (!target) return;
  engine::Vec3 p = target->transform().position();
  // Only the target's height is clamped: with an offset of 10 in Y, a target at -3 leaves the
  // camera at 10, not 7.
  transform().setPosition(engine::Vec3{p.x, std::max(p.y, 0.0f), p.z} + offset);
}
