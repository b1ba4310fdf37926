#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// Holds a coin label; no behaviour.
class CoinPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> coinText;
};
