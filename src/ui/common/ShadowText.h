#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The drop shadow of a label: its own Text reads what `source` reads, after every frame, so a
// caption that code rewrites keeps a shadow that matches it.
class ShadowText : public engine::Component {
 public:
  engine::Ref<engine::Text> source;

  void lateUpdate() override;
};
