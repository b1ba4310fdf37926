#include "level/InputManager.h"

#include <algorithm>

#include "combat/HealthBar.h"
#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRouter.h"
#include "level/LevelManager.h"
#include "level/TutorialText.h"
#include "ui/common/EscapeKey.h"
#include "ui/level/FPSDisplay.h"
#include "ui/level/UI_game.h"
#include "ui/level/UpgradesPanel.h"

void InputManager::setup() {
  manager = runtime().findFirst<LevelManager>();
  isSetup = true;
}

void InputManager::update() {
  if (!isSetup || !manager) return;
  // Escape closes the open upgrades panel as its close button does; otherwise it is the level's close
  // button, in play and on the end screens alike.
  auto* panel = manager->UI_game ? dynamic_cast<UpgradesPanel*>(manager->UI_game->upgradesPanel.get()) : nullptr;
  if (runtime().system<EscapeKey>().consume()) {
    if (panel && panel->isOpen() && panel->closeBtn) panel->closeBtn->click();
    else manager->exit();
    return;
  }
  if (manager->isGameOver) return;
  engine::Input& input = runtime().system<engine::Input>();
  if (input.keyDown(engine::Key::LeftAlt)) {
    // The level starts again at normal speed, also after Space froze it.
    runtime().time().timeScale = 1;
    runtime().loadScene(runtime().activeScenePath());
  }
  if (input.keyDown(engine::Key::Space)) freezeLevel();

  const float fireLine = kFireAreaHeight * static_cast<float>(input.screenHeight());
  // A touch that began on a button or a panel of the interface never fires.
  const engine::PointerRouter& router = runtime().system<engine::PointerRouter>();
  // A finger is let go of once its touch is gone (the frame of its end still reports it).
  std::erase_if(dismissingFingers, [&](int finger) {
    for (const engine::Touch& touch : input.touches())
      if (touch.fingerId == finger) return false;
    return true;
  });
  // While the upgrades panel is open the player is shopping: a touch beside the panel closes it,
  // as its close button does, and fires nothing, neither now nor while that finger stays down.
  if (panel && panel->isOpen()) {
    for (const engine::Touch& touch : input.touches()) {
      if (touch.phase != engine::TouchPhase::Began || router.onInterface(touch.fingerId)) continue;
      dismissingFingers.push_back(touch.fingerId);
      if (panel->isOpen()) panel->close();
    }
    manager->doAttack = false;
    return;
  }
  auto fires = [&](const engine::Touch& touch) {
    if (std::find(dismissingFingers.begin(), dismissingFingers.end(), touch.fingerId) != dismissingFingers.end()) return false;
    return touch.position.y < fireLine && !router.onInterface(touch.fingerId);
  };
  if (GameManager::holdToFire) {
    bool held = false;
    for (const engine::Touch& touch : input.touches())
      if (fires(touch)) held = true;
    manager->doAttack = held;
    return;
  }
  for (const engine::Touch& touch : input.touches()) {
    if (touch.phase == engine::TouchPhase::Began && fires(touch)) {
      manager->playerAttack();
      return;
    }
  }
}

// For screenshots: everything drawn over the level goes away and time stands still. Nothing here
// brings it back; reloading the level does.
void InputManager::freezeLevel() {
  for (HealthBar* bar : runtime().findAll<HealthBar>()) bar->gameObject().setActive(false);
  if (TutorialText* tutorial = runtime().findFirst<TutorialText>()) tutorial->gameObject().setActive(false);
  runtime().time().timeScale = 0;
  if (FPSDisplay* fps = runtime().findFirst<FPSDisplay>()) fps->gameObject().setActive(false);
  if (manager->UI_game) manager->UI_game->gameObject().setActive(false);
}
