#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
class UiImage;
}  // namespace engine

// The buy button of the upgrades panel: the price, and an enabled or a greyed look.
class UpgradeBtn : public engine::Component {
 public:
  engine::Ref<engine::Text> costText;
  engine::Ref<engine::Button> button;  // buys (wired by the panel)
  engine::Ref<engine::UiImage> bgImage;
  engine::Color colorEnabled{1, 1, 1, 1};
  engine::Color colorDisabled{0.5f, 0.5f, 0.5f, 1};

  // Shows `cost` (whole numbers without decimals) and takes taps exactly when `isEnabled`.
  // A double holds every price exactly, up to the largest int.
  void init(double cost, bool isEnabled);
};
