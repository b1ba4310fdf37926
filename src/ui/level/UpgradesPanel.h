#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "ui/level/UpgradeTypes.h"
#include "ui/level/UpgradesPanelHooks.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

class LevelManager;
class UpgradeBtn;
class UpgradesTab;

// The in-level shop: four upgrade lines behind four tabs, the shown line's value and the price of its
// next level, the player's coins and a buy button. It slides in from below its open position and out
// again. Every purchase is saved at once. The HUD (UI_game::upgradesPanel) sets it up for every
// attempt and runs its tutorial.
class UpgradesPanel : public engine::Component, public UpgradesPanelHooks {
 public:
  static constexpr float kShowSpeed = 1000;  // reference units per second, sliding in
  static constexpr float kHideSpeed = 2000;  // sliding out
  static constexpr float kSlideTime = 1;     // seconds until a slide counts as done

  engine::Ref<engine::Text> upgradeHeaderText, upgradeHeaderTextShadow;
  engine::Ref<engine::Text> upgradeValueText, upgradeValueTextShadow;
  engine::Ref<engine::Text> coinText;
  engine::Ref<UpgradeBtn> upgradeBtn;
  engine::Ref<UpgradesTab> tabUpgFireRate, tabUpgAtkDamage, tabUpgTurret, tabUpgCoins;
  engine::Ref<engine::GameObject> defaultUpgradesPanel;  // the page of the four lines
  engine::Ref<engine::GameObject> extraItemsPanel;       // a second page, kept hidden
  engine::Ref<engine::GameObject> overlay;               // shown with the panel during the upgrade tutorial
  engine::Ref<engine::Button> closeBtn;                  // the panel's own close control
  std::vector<engine::Ref<engine::Button>> openButtons;  // controls of the level that open the panel

  // The start of every attempt: closed and inactive at once, and a running tutorial ended. The first
  // call wires the tabs, the buy, close and open buttons and takes the open and the hidden position.
  void setup() override;
  // Slides the panel in, always on the attack-rate line.
  void show();
  void hide();
  // What the close button does: the tap sound, a running tutorial ended for good, the slide out.
  void close();
  // On screen or sliding in (not sliding out).
  bool isOpen() const { return gameObject().activeInHierarchy() && !isHiding; }
  // Selects and redraws a line.
  void init(UpgradeTypes upgradeType);
  void showUpgradeAtkSpeed();
  void showUpgradeAtkDamage();
  void showUpgradeTurret();
  void showUpgradeCoins();
  // Buys one level of the shown line when the coins reach its price, and saves.
  void buyUpgrade();
  // After a level ends: when the shop's tutorial has never been completed and the coins buy
  // something, the HUD's tutorial starts: its hint points at the upgrades button, and the panel,
  // once opened, shows dimmed surroundings and a pulsing buy button. Returns whether it started.
  // Buying, or closing the panel (by its close button or a tap beside it), ends the tutorial for
  // good, and so does the next attempt once the panel was opened; an attempt started before the
  // player opened it ends the tutorial until the next level end.
  bool startTutorialIfDue();

  engine::GameObject* overlayObject() override { return overlay.get(); }
  engine::GameObject* buyButtonObject() override;

  void update() override;

  // The header of a line ("Attack Rate", ...); empty for a value outside the four.
  static const char* headerText(UpgradeTypes type);
  // The price of the next level of a line at its current level, as the panel charges it.
  static int priceOf(UpgradeTypes type);
  // The lowest of the four lines' prices: the coins that buy something.
  static int cheapestPrice();

 private:
  // The save field of a line, or nullptr for a value outside the four.
  static int* levelField(UpgradeTypes type);
  // Ends the HUD's tutorial if it runs; `seen` records it as done for good.
  void endRunningTutorial(bool seen);
  class UI_game* hud() const;

  engine::Ref<engine::RectTransform> rectTransform;
  engine::Vec2 startPos{};
  engine::Vec2 hiddenPos{};
  int itemCost = 0;
  UpgradeTypes itemType = UpgradeTypes::UPGRADES_FIRE_RATE;
  bool isShowing = false;
  bool isHiding = false;
  float animationTimer = 0;
  engine::Ref<LevelManager> manager;
  bool isSetup = false;
  int drawnCoins_ = 0;             // the balance the shown line was drawn with
  bool openedInTutorial_ = false;  // the panel was opened while the tutorial ran
};
