#include "level/InputManager.h"

#include "combat/HealthBar.h"
#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "level/LevelManager.h"
#include "level/TutorialText.h"

void InputManager::setup() {
  manager = runtime().findFirst<LevelManager>();
  isSetup = true;
}

void InputManager::update() {
  if (!isSetup || !manager || manager->isGameOver) return;
  engine::Input& input = runtime().system<engine::Input>();
  if (input.keyDown(engine::Key::LeftAlt)) {
    // The level starts again at normal speed, also after Space froze it.
    runtime().time().timeScale = 1;
    runtime().loadScene(runtime().activeScenePath());
  }
  if (input.keyDown(engine::Key::Space)) freezeLevel();

  const float fireLine = kFireAreaHeight * static_cast<float>(input.screenHeight());
  if (GameManager::holdToFire) {
    bool held = false;
    for (const engine::Touch& touch : input.touches())
      if (touch.position.y < fireLine) held = true;
    manager->doAttack = held;
    return;
  }
  for (const engine::Touch& touch : input.touches()) {
    if (touch.phase == engine::TouchPhase::Began && touch.position.y < fireLine) {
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
  if (manager->UI_game) manager->UI_game->setActive(false);
}
