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
  // Widest width-to-height ratio of the view (0: no limit). A wider screen shows the scene in a
  // centred band of this ratio, the sides in the background colour, so that a scene built for that
  // ratio never shows past its edges.
  float maxAspect = 0;
};

}  // namespace engine
