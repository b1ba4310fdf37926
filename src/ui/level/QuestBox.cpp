/*
 * Activates the row's icon object on awake and writes the coin reward to a label and its shadow.
 */
#include "ui/level/QuestBox.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

void QuestBox::awake() {
  if (image) image->gameObject().setActive(true);
}

void QuestBox::initCoins(int numCoins) {
  if (!coinRewardText) return;
  coinRewardText->setText(std::to_string(numCoins));
  if (coinRewardTextShadow) coinRewardTextShadow->text = coinRewardText->text;
}
