/*
 * Switches the in-level interface between playing, ended and tutorial states, mostly by activating
 * or hiding scene objects. initGame returns to the playing state and sets up the upgrades panel;
 * initGameOver picks one end screen and leaves its alpha to the FadeCanvas routine. Two flags
 * carry the tutorial: tutorialUpgradeActive marks it as running, and isNotifyingUpgrade keeps the
 * repeating pulse alive until endUpgradeTutorial clears both.
 */
#include "ui/level/UI_game.h"

#include <algorithm>

#include "core/GAMERULES.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "level/LevelManager.h"
#include "ui/common/TweenCustom.h"
#include "ui/level/DefeatScreen.h"
#include "ui/level/FeedbackBox.h"
#include "ui/level/UpgradesPanelHooks.h"
#include "ui/level/VictoryScreen.h"

namespace {
template <class T>
void show(const engine::Ref<T>& part, bool visible) {
  if (part) part->gameObject().setActive(visible);
}
void show(const engine::Ref<engine::GameObject>& object, bool visible) {
  if (object) object->setActive(visible);
}
}  // namespace

// Casts across from the component to the hooks interface; an empty reference or a component that
// does not implement the interface gives nullptr, so callers test the result.
UpgradesPanelHooks* UI_game::panel() const { return dynamic_cast<UpgradesPanelHooks*>(upgradesPanel.get()); }

void UI_game::initGame() {
  manager = runtime().findFirst<LevelManager>(true);
  if (UpgradesPanelHooks* p = panel()) p->setup();
  show(closeBtn, true);
  show(timerRecord, false);
  show(retrySmallBtn, false);
  show(coinReward, false);
  show(victoryScreen, false);
  show(defeatScreen, false);
  show(overlay, false);
  overlayCg = overlay ? overlay->getComponent<engine::CanvasGroup>() : nullptr;
  show(feedbackText, false);
  if (timer) timer->setText(GAMERULES::formatTimeShort(0));
  if (victoryScreen) victoryScreen->init();
  show(upgradesPanel, false);
  if (feedbackText) feedbackText->hide();
}

void UI_game::initGameOver(bool isVictory) {
  engine::GameObject* screen = nullptr;
  if (isVictory && victoryScreen) screen = &victoryScreen->gameObject();
  if (!isVictory && defeatScreen) screen = &defeatScreen->gameObject();
  canvasGroup = screen ? screen->getComponent<engine::CanvasGroup>() : nullptr;
  // Alpha goes to zero before the screen is activated, otherwise it could appear fully opaque
  // before the fade begins. A screen without a CanvasGroup simply appears at once.
  if (canvasGroup) canvasGroup->alpha = 0;
  if (screen) screen->setActive(true);
  if (timer) timer->color = {1, 1, 1, 1};
  if (canvasGroup) startRoutine(FadeCanvas(canvasGroup, 1, 0.3f));
  show(closeBtn, false);
}

engine::Routine UI_game::FadeCanvas(engine::Ref<engine::CanvasGroup> cg, float aValue, float aTime) {
  if (!cg) co_return;
  const float start = cg->alpha;
  float t = 0;
  // The test uses t from before this frame's step, so the step that passes aTime still runs and
  // the clamp lands it exactly on aValue. With aTime 0 the first pass already sets the final
  // alpha.
  while (t <= aTime) {
    t += runtime().time().deltaTime;
    // Checked again after every wait, since the group may be gone by the next frame.
    if (!cg) co_return;
    const float progress = aTime > 0 ? std::min(t / aTime, 1.0f) : 1.0f;
    cg->alpha = start + (aValue - start) * progress;
    co_await engine::NextFrame{};
  }
}

void UI_game::showFeedback(const std::string& txt, float duration) {
  // The box upper-cases what it shows.
  if (feedbackText) feedbackText->show(txt, duration);
}

void UI_game::startTutorialUpgrade() {
  show(tutorialUpgrade, true);
  tutorialUpgradeActive = true;
  show(overlay, false);
  if (UpgradesPanelHooks* p = panel())
    if (engine::GameObject* panelOverlay = p->overlayObject()) {
      panelOverlay->setActive(true);
      if (auto* cg = panelOverlay->getComponent<engine::CanvasGroup>()) startRoutine(FadeCanvas(cg, 1, 0.3f));
    }
  // Must be set before the call below, which returns at once while the flag is false.
  isNotifyingUpgrade = true;
  notifyUpgrade();
}

void UI_game::notifyUpgrade() {
  if (!isNotifyingUpgrade) return;
  UpgradesPanelHooks* p = panel();
  TweenCustom::Zoom(p ? p->buyButtonObject() : nullptr, 0.15f, 1.15f, 0.3f);
  // Each pulse schedules the next one second later; clearing isNotifyingUpgrade ends the chain at
  // its next call.
  runtime().tweens().delayedCall(1, [this] { notifyUpgrade(); }, lifeToken());
}

void UI_game::endUpgradeTutorial(bool completed) {
  if (!tutorialUpgradeActive) return;
  show(tutorialUpgrade, false);
  isNotifyingUpgrade = false;
  tutorialUpgradeActive = false;
  if (UpgradesPanelHooks* p = panel())
    if (engine::GameObject* panelOverlay = p->overlayObject()) panelOverlay->setActive(false);
  if (overlayCg) overlayCg->blocksRaycasts = false;
  show(overlay, false);
  // Only a tutorial the player has seen through is over for good; one cut short before the
  // player looked (a retry at once) comes back at the next level end.
  if (!completed) return;
  if (GameManager::playerData) GameManager::playerData->TutorialsData.upgradeTutorialCompleted = true;
  GameManager::Save();
}
