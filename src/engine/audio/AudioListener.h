#pragma once
#include "engine/core/Component.h"

namespace engine {

// Where spatial sounds are heard from: the object of the enabled listener (usually the camera).
// With none, the listener stands at the origin looking along +Z.
class AudioListener : public Component {
 public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
