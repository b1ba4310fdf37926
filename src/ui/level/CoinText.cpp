/*
 * Writes the coin balance to a label, at once or as a timed count from an older value that
 * update() steps and refresh() ends.
 */
#include "ui/level/CoinText.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

void CoinText::start() { refresh(); }

void CoinText::refresh() {
  counting_ = false;
  if (GameManager::playerData) show(GameManager::playerData->profileData.numCoins);
}

void CoinText::show(int coins) {
  if (engine::Text* label = gameObject().getComponent<engine::Text>()) label->setText("COINS:" + std::to_string(coins));
}

void CoinText::countUpFrom(int previous) {
  // Counts only go up: a balance equal to or below previous is shown at once.
  if (!GameManager::playerData || previous >= GameManager::playerData->profileData.numCoins) return refresh();
  counting_ = true;
  from_ = previous;
  elapsed_ = 0;
  show(previous);
}

void CoinText::update() {
  if (!counting_) return;
  if (!GameManager::playerData) return refresh();
  elapsed_ += runtime().time().unscaledDeltaTime;
  // k stays 0 for the first 0.3 s and reaches 1 at 0.8 s. At 0.55 s it is about 0.5, so a count
  // from 100 to 201 shows 150, the cast dropping the fraction.
  const float k = std::clamp((elapsed_ - kCountDelay) / kCountSeconds, 0.0f, 1.0f);
  const int to = GameManager::playerData->profileData.numCoins;
  if (k >= 1) return refresh();
  show(from_ + static_cast<int>(static_cast<float>(to - from_) * k));
}
