/*
 * Writes the player's coin count into the Text on the same object; later changes to the count show
 * only after another refresh().
 */
#include "ui/level/CoinText.h"

#include <string>

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void CoinText::start() { refresh(); }

void CoinText::refresh() {
  engine::Text* label = gameObject().getComponent<engine::Text>();
  if (!label || !GameManager::playerData) return;
  label->setText("COINS:" + std::to_string(GameManager::playerData->profileData.numCoins));
}
