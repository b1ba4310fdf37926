#pragma once

namespace engine {
class GameObject;
}

// What the HUD asks of the in-level upgrades panel. The panel's component implements it beside
// engine::Component; UI_game::upgradesPanel names that component in the scene.
class UpgradesPanelHooks {
 public:
  virtual ~UpgradesPanelHooks() = default;
  // Attaches the panel's handlers (first call only) and hides the panel and its overlay.
  virtual void setup() = 0;
  // The panel's overlay object (carrying a CanvasGroup), or nullptr.
  virtual engine::GameObject* overlayObject() = 0;
  // The object of the panel's buy button, pulsed by the upgrade tutorial, or nullptr.
  virtual engine::GameObject* buyButtonObject() = 0;
};
