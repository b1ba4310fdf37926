#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// A perspective camera looking along its object's forward axis. The first enabled camera draws.
class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  Color backgroundColor{0.53f, 0.75f, 0.92f, 1};
};

}  // namespace engine
