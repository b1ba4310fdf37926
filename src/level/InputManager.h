#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LevelManager;

// Turns touches into shots of the player's tank. Hold to fire: a finger anywhere in the fire area
// keeps the driver's doAttack on. Tap to fire: every frame in which a touch begins in the fire area
// fires one shell. The fire area is the screen below its top 5 %, less the interface: a touch that
// began on a control or a visible panel (engine::PointerRouter) never fires. Left Alt reloads the
// level (at time scale 1); Space freezes it and hides the interface. While the upgrades panel is
// open nothing fires: a touch beside the panel closes it instead.
class InputManager : public engine::Component {
 public:
  // Share of the screen height, from the bottom edge, in which touches fire.
  static constexpr float kFireAreaHeight = 0.95f;

  // Binds the handler to the scene's level driver; it acts from the next frame on.
  void setup();

  void update() override;

 private:
  void freezeLevel();

  engine::Ref<LevelManager> manager;
  bool isSetup = false;
  std::vector<int> dismissingFingers;  // touches that closed the upgrades panel: they never fire
};
