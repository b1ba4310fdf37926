#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Keeps a control out of sight while a screen that covers it is up: after every frame `target` is
// hidden while any of `screens` is active (its own flag) and shown while none is. A level's end
// screens carry their own copies of the top strip's controls; this hides the strip's one.
class HiddenBehindScreens : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  std::vector<engine::Ref<engine::GameObject>> screens;

  void lateUpdate() override;
};
