/*
 * Binds a level and its saved progress to a toggle button and passes the player's choice to
 * LevelSelectManager. The manager calls init on every refresh; init stores the data, connects the
 * toggle once and sets the label and stars. After that a toggle change runs selectLevel, which
 * checks the game state and open overlays before it hands this button to levelSelected.
 */
#include "ui/screens/LevelButton.h"

#include <string>

#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "ui/level/LevelStars.h"
#include "ui/screens/LevelSelectManager.h"
#include "ui/screens/MenuAudio.h"
#include "ui/screens/OptionsScreen.h"
#include "ui/screens/ProfileBox.h"

void LevelButton::init(int _index, int _areaID, const LevelData& _levelData, bool /*_isUnlocked*/,
                       const std::shared_ptr<LevelProgress>& _levelProgress) {
  selectManager = runtime().findFirst<LevelSelectManager>();
  index = _index;
  areaID = _areaID;
  levelData = _levelData;
  isUnlocked = true;
  // A level without a progress record shows 0 stars.
  numStars = _levelProgress ? _levelProgress->numStars : 0;
  result = _levelProgress ? _levelProgress->result : -1;
  // Every refresh calls init again; one handler is enough.
  if (btnToggle && !connected_) {
    connected_ = true;
    engine::Ref<LevelButton> self = this;
    btnToggle->onValueChanged.add([self](bool) {
      if (self) self->selectLevel();
    });
  }
  // The label counts from 1, so index 0 reads "1".
  if (levelText)
    if (auto* label = levelText->getComponentInChildren<engine::Text>(true)) label->setText(std::to_string(index + 1));
  unlockLevel();
  if (levelText) levelText->setActive(true);
  if (levelStars) levelStars->init(numStars);
}

void LevelButton::selectLevel() {
  // The handler runs for changes in both directions, so a toggle that was just switched off stops
  // here.
  if (!btnToggle || !btnToggle->isOn) return;
  if (GameManager::GAME_STATE == GameStates::LEVEL) return;
  if (LevelSelectManager* manager = selectManager.get()) {
    const engine::GameObject& root = manager->gameObject();
    if (root.getComponentInChildren<OptionsScreen>() || root.getComponentInChildren<ProfileBox>()) return;
  }
  // The automatic choice while the screen opens is silent.
  if (lifeTime > 1.0f) MenuAudio::tap();
  if (isUnlocked && selectManager) selectManager->levelSelected(this);
}

void LevelButton::unlockLevel() {
  if (lockIcon) lockIcon->setActive(false);
  if (btnToggle) btnToggle->setEnabled(true);
  if (levelStars) levelStars->gameObject().setActive(true);
}

void LevelButton::setupImage(const std::string& image) {
  if (!bgImage) return;
  bgImage->sprite = image;
  bgImage->color = {1, 1, 1, 1};
}

// init does not reset this time, so a refresh after the first second does not bring back the
// silent period.
void LevelButton::update() { lifeTime += runtime().time().deltaTime; }
