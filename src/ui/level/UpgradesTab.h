#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/level/UpgradeTypes.h"

namespace engine {
class Button;
class UiImage;
}  // namespace engine

// One tab of the upgrades panel: its line's icon in a selected and an unselected look.
class UpgradesTab : public engine::Component {
 public:
  UpgradeTypes itemType = UpgradeTypes::UPGRADES_FIRE_RATE;
  engine::Ref<engine::Button> button;  // selects the tab's line (wired by the panel)
  std::string fireActive, fireDefault, damageActive, damageDefault, turretActive, turretDefault, coinsActive,
      coinsDefault;  // icon sprites per line, selected and unselected
  engine::Ref<engine::GameObject> gameObjectActive;   // the selected look
  engine::Ref<engine::GameObject> gameObjectDefault;  // the unselected look
  engine::Ref<engine::UiImage> iconImageDefault, iconImageActive;

  // Shows the selected look when `isActive`, else the unselected one.
  void init(bool isActive);

  // Puts the icons of its line into the two images.
  void start() override;
};
