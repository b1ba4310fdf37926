/*
 * Carries a message box from creation to closing. awake() connects the buttons, starts the fade
 * and looks up the level, while init() supplies the texts and the interface to bring back. Both
 * buttons and the Escape key end in exit(), which uses what those two stored.
 */
#include "ui/common/DialogBox.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "level/LevelManager.h"
#include "ui/common/EscapeKey.h"

void DialogBox::awake() {
  if (exitBtn) exitBtn->onClick.add([this] { exit(); });
  if (okBtn) okBtn->onClick.add([this] { exit(); });
  // Without a CanvasGroup on this object there is nothing to fade, and the box shows at once.
  if (auto* group = gameObject().getComponent<engine::CanvasGroup>(); group && fade) {
    group->alpha = 0;
    group->tweenAlpha(1, kFadeSeconds);
  }
  if (LevelManager* level = runtime().findFirst<LevelManager>()) manager = level;
}

void DialogBox::update() {
  if (runtime().system<EscapeKey>().consume(true)) exit();
}

void DialogBox::init(const std::string& headerText, const std::string& text, engine::GameObject* target) {
  targetUI = target;
  if (textArea) textArea->setText(text);
  if (textHeader) textHeader->setText(headerText);
  // Copies what the label holds after setText, so the two match; without a label the shadow takes
  // the text as given.
  if (textAreaShadow) textAreaShadow->setText(textArea ? textArea->text : text);
}

void DialogBox::initAward(int numCoins, bool playSound, engine::GameObject* target) {
  (void)numCoins;
  (void)playSound;
  (void)target;
}

void DialogBox::exit() {
  // manager stays null when awake() found no level, as in a scene without one.
  if (manager) manager->pauseGame(false, false);
  if (targetUI) {
    targetUI->setActive(true);
    // Activating the object does not change its opacity, so a group left at alpha 0 would stay
    // invisible.
    if (auto* group = targetUI->getComponent<engine::CanvasGroup>()) group->alpha = 1;
  }
  runtime().destroy(&gameObject());
}
