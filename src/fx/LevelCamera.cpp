/*
 * Prepares the level's camera once at start: caps its aspect, ensures it can shake, and connects
 * following and occluder hiding to the target.
 */
#include "fx/LevelCamera.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "fx/CameraFollow.h"
#include "fx/CameraHideObject.h"
#include "fx/CameraHideObjects.h"
#include "fx/CameraShake.h"

void LevelCamera::start() {
  // A cap already set can only be tightened; zero or less counts as unset and takes kMaxAspect.
  if (auto* camera = gameObject().getComponent<engine::Camera>())
    camera->maxAspect = camera->maxAspect > 0 ? std::min(camera->maxAspect, kMaxAspect) : kMaxAspect;
  if (!gameObject().getComponent<CameraShake>()) gameObject().addComponent<CameraShake>();
  // Without a target, neither component is initialised here and both stay idle.
  if (engine::GameObject* t = target.get()) {
    if (auto* follow = gameObject().getComponent<CameraFollow>()) follow->init(t);
    if (auto* hiding = gameObject().getComponent<CameraHideObjects>()) hiding->init(&t->transform());
  }
  for (CameraHideObject* occluder : runtime().findAll<CameraHideObject>()) occluder->setup();
}
