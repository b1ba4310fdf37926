#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// The main menu's buttons, set in the scene; no behaviour of its own.
class UI_menu : public engine::Component {
 public:
  engine::Ref<engine::Button> campaignBtn;
  engine::Ref<engine::Button> charactersBtn;
  engine::Ref<engine::Button> profileBtn;
  engine::Ref<engine::Button> privacyBtn;
};
