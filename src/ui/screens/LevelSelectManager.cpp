/*
 * Fills the level grid from LEVELS_DATA and the saved progress, then starts the level the player
 * picked. awake connects the buttons and prepares the cover, and start runs refreshArea, which
 * switches on one toggle; the chosen LevelButton reports back through levelSelected. gotoLevel
 * only prepares the start and sets levelPending. update then counts the delay and calls
 * levelDelayed, which loads the scene or restores the screen. While levelPending is set, options,
 * profile, menu and a second start are refused.
 */
#include "ui/screens/LevelSelectManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/LEVELS.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/common/EscapeKey.h"
#include "ui/screens/LevelButton.h"
#include "ui/screens/LoadingScreen.h"
#include "ui/screens/MenuAudio.h"
#include "ui/screens/OptionsScreen.h"
#include "ui/screens/ProfileBox.h"

void LevelSelectManager::awake() {
  // LevelButton::selectLevel refuses choices while the state is LEVEL, so the state must change
  // before start switches a toggle on.
  GameManager::GAME_STATE = GameStates::LEVEL_SELECT;
  GameManager::init(runtime());
  allButtons.clear();
  for (LevelButton* button : runtime().findAll<LevelButton>(true)) allButtons.emplace_back(button);
  currentAreaID = 1;
  engine::Ref<LevelSelectManager> self = this;
  // Skips a missing button, so the optional ones need no test at the calls below. The handler
  // keeps a Ref and tests it at each click, because the component may be gone by then.
  const auto connect = [&](const engine::Ref<engine::Button>& button, void (LevelSelectManager::*handler)()) {
    if (button)
      button->onClick.add([self, handler] {
        if (self) (self.get()->*handler)();
      });
  };
  connect(optionsButton, &LevelSelectManager::showOptions);
  connect(playButton, &LevelSelectManager::gotoLevel);
  connect(menuButton, &LevelSelectManager::showMenu);
  connect(nextAreaButton, &LevelSelectManager::nextArea);
  connect(prevAreaButton, &LevelSelectManager::prevArea);
  if (loadingScreen) {
    loadingScreen->init(LoadingTypes::DEFAULT, false);
    // The hint counter moves in memory only, as init was told not to save. init has set the hint
    // count to 1, so a counter of 0 becomes 1 and initHints wraps it back to 0.
    ++GameManager::playerData->TutorialsData.loadingHintID;
    loadingScreen->initHints();
    // The hint line stays hidden until update shows it during a pending start.
    if (loadingScreen->hintTextArea) loadingScreen->hintTextArea->gameObject().setActive(false);
  }
  MenuAudio::playMenuMusic();
  if (loadingScreen) loadingScreen->init(LoadingTypes::LEVEL, false);
}

void LevelSelectManager::start() { refreshArea(false); }

void LevelSelectManager::refreshArea(bool /*animate*/) {
  auto& table = LEVELS::LEVELS_DATA;
  const int count = static_cast<int>(table.size());
  // Buttons are found by name with numbers from 1, while the table counts from 0. The result is
  // null when the object or its LevelButton component is missing.
  const auto buttonNamed = [&](int number) -> LevelButton* {
    engine::GameObject* o = runtime().find(kButtonPrefix + std::to_string(number), true);
    return o ? o->getComponent<LevelButton>() : nullptr;
  };
  LevelButton* candidate = nullptr;
  int scrollIndex = 0;
  bool previousCompleted = false;
  for (int i = 0; i < count; ++i) {
    LevelButton* button = buttonNamed(i + 1);
    LevelButton* next = i < count - 1 ? buttonNamed(i + 2) : nullptr;
    auto progress = GameManager::playerData->getLevelProgress(table[i]->levelID);
    const bool completed = progress && progress->completed;
    // Later completed levels overwrite earlier ones, so the last completed level decides even if
    // there are gaps before it. With levels 1 and 3 completed, the candidate is button 4 and
    // scrollIndex is 3. If there is no next button, the completed level itself is the candidate.
    if (completed) {
      candidate = next ? next : button;
      scrollIndex = next ? i + 1 : i;
    } else if (i == 0) {
      candidate = button;
    }
    const bool unlock = i == 0 || completed || previousCompleted;
    // A scene short of buttons still lays out the ones it has.
    if (button) button->init(i, currentAreaID, *table[i], unlock, progress);
    // nextLevelIndex counts from 1: entry 0 gets 2, the second level. The last entry has no
    // successor and is left as it is.
    if (i < count - 1) {
      table[i]->nextLevelArea = 1;
      table[i]->nextLevelIndex = i + 2;
    }
    previousCompleted = completed;
  }
  // This must follow the loop, because init connects the toggle's handler and gives the button the
  // data it reports.
  if (candidate && candidate->btnToggle) candidate->btnToggle->setIsOn(true);

  // Stopping at count - 3 keeps the last levels from scrolling the grid too far. With 20 levels
  // and scrollIndex 19, k is 17, q is 14 / 3 = 4 and y is 5 * 300 = 1500. For k from 12 to 14, y
  // is 1200; below 12 the position is not touched.
  const int k = std::min(scrollIndex, count - 3);
  if (k >= 12 && scrollingTransform) {
    const int q = (k - 3) / 3;
    scrollingTransform->anchoredPosition.y = static_cast<float>(q + 1) * kRowStep;
  }
}

void LevelSelectManager::levelSelected(LevelButton* btn) { currentLevelButton = btn; }

void LevelSelectManager::gotoLevel() {
  if (levelPending) return;
  // With nothing chosen yet, the first level's button is used.
  if (!currentLevelButton)
    if (engine::GameObject* first = runtime().find(std::string(kButtonPrefix) + "1", true))
      currentLevelButton = first->getComponent<LevelButton>();
  LevelButton* button = currentLevelButton.get();
  if (!button || !button->isUnlocked) return;
  // From here on LevelButton::selectLevel ignores its toggle, so the choice cannot change during
  // the delay.
  GameManager::GAME_STATE = GameStates::LEVEL;
  MenuAudio::tap();
  // The cover is kept so that levelDelayed can remove it if the scene does not exist.
  startCover_ = runtime().instantiate(kLoadingTemplate);
  GameManager::Save();
  // levelIndex counts from 1 and completes the scene name: button index 0 gives
  // "Scenes/Levels/L_1".
  GameManager::levelIndex = button->index + 1;
  GameManager::setupLevel(button->levelData.levelID, -1);
  MenuAudio::stopMusic();
  if (menuArea) menuArea->setActive(false);
  levelPending = true;
  delayTimer = 0;
}

void LevelSelectManager::update() {
  if (levelPending) {
    // Real time: the wait only lets the cover be drawn, and a level left while frozen (time scale 0)
    // must not hold the next one back for ever.
    delayTimer += runtime().time().unscaledDeltaTime;
    if (loadingScreen && loadingScreen->hintTextArea) loadingScreen->hintTextArea->gameObject().setActive(true);
    // With frames of 0.04 s the timer reads 0.04, 0.08 and 0.12, so the level loads in the third
    // update.
    if (delayTimer > kStartDelay) {
      // Cleared before the call, so that the screen accepts input again if levelDelayed finds no
      // scene.
      levelPending = false;
      levelDelayed();
    }
    // Returning here leaves Escape unread during a pending start.
    return;
  }
  // Escape is the menu button, unless an overlay is open (it takes the key itself).
  if (!overlayOpen() && runtime().system<EscapeKey>().consume()) showMenu();
}

void LevelSelectManager::levelDelayed() {
  const std::string scene = kLevelScenePrefix + std::to_string(GameManager::levelIndex);
  if (runtime().sceneExists(scene)) {
    runtime().loadScene(scene);
    return;
  }
  // Not a level of this build: say so and give the screen back rather than sit under the cover.
  runtime().log().write("Level scene \"" + scene + "\" is missing; staying in the level select");
  if (startCover_) runtime().destroy(startCover_.get());
  // Undoes what gotoLevel changed: without this state the level buttons would ignore every choice,
  // and the menu area and music were switched off there.
  GameManager::GAME_STATE = GameStates::LEVEL_SELECT;
  if (menuArea) menuArea->setActive(true);
  MenuAudio::playMenuMusic();
}

bool LevelSelectManager::overlayOpen() const {
  const engine::GameObject& root = gameObject();
  return root.getComponentInChildren<OptionsScreen>() || root.getComponentInChildren<ProfileBox>();
}

void LevelSelectManager::showOptions() {
  if (levelPending || overlayOpen()) return;
  MenuAudio::tap();
  // The overlay is created with this object as its parent, which is where overlayOpen searches for
  // it.
  if (engine::GameObject* o = runtime().instantiate(OptionsScreen::kTemplate, &gameObject()))
    if (auto* screen = o->getComponent<OptionsScreen>()) screen->init(menuArea.get());
}

void LevelSelectManager::showProfile() {
  if (levelPending || overlayOpen()) return;
  MenuAudio::tap();
  if (engine::GameObject* o = runtime().instantiate(ProfileBox::kTemplate, &gameObject()))
    if (auto* box = o->getComponent<ProfileBox>()) box->init(menuArea.get());
}

void LevelSelectManager::showMenu() {
  if (levelPending) return;
  MenuAudio::tap();
  runtime().instantiate(kLoadingTemplate);
  runtime().loadScene(kMenuScene);
}

void LevelSelectManager::nextArea() {
  MenuAudio::tap();
  ++currentAreaID;
  refreshArea(false);
}

void LevelSelectManager::prevArea() {
  MenuAudio::tap();
  --currentAreaID;
  refreshArea(false);
}
