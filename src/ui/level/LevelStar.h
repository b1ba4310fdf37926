#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// One star of a star display: the lit star and an optional glow behind it.
class LevelStar : public engine::Component {
 public:
  engine::Ref<engine::GameObject> starDefault;
  engine::Ref<engine::GameObject> starGlow;  // may be absent
  bool isActive = false;

  void setActive();
  void setInactive();
  // A hook for a lit-star animation; it has no behaviour.
  void animate() {}

 private:
  // For a star's own animation to light the star at its end.
  void animateNext() { setActive(); }
};
