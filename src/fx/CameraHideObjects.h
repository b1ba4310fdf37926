#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
class CameraHideObject;

// After every frame casts a ray from the camera to its target and hides every CameraHideObject
// whose collider the ray passes through; an object the ray no longer meets is shown again. One ray
// per frame; an occluder that stays in front of the camera costs only list work. Idle until init.
class CameraHideObjects : public engine::Component {
 public:
  // Starts hiding what stands between the camera and `_targetPos`.
  void init(engine::Transform* _targetPos);

  void lateUpdate() override;

 private:
  engine::Ref<engine::GameObject> targetPos;                  // the object of the target transform
  bool isSetup = false;
  std::vector<engine::Ref<CameraHideObject>> lastHiddenObjects;  // hidden and not shown again yet
  std::vector<engine::Ref<CameraHideObject>> hiddenObjects;      // what the latest ray passed through
};
