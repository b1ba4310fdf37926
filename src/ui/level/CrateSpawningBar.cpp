/*
 * Turns elapsed seconds into a fraction of a target, then stores it and draws it as fill and
 * caption, all in updateProgress().
 */
#include "ui/level/CrateSpawningBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "level/LevelManager.h"

void CrateSpawningBar::awake() {
  if (textBox) textBox->setText("");
  if (progressText) progressText->setText("");
}

void CrateSpawningBar::start() { manager = runtime().findFirst<LevelManager>(); }

void CrateSpawningBar::init() { progressPercent = 0; }

// The target of 1 keeps the division defined: 0 / 1 gives an empty bar, where 0 / 0 would give
// NaN.
void CrateSpawningBar::resetProgress() { updateProgress(0, 1); }

void CrateSpawningBar::updateProgress(float progress, float progressTargetSeconds) {
  // 3 of 8 seconds gives 0.375, shown as 37%; 10 of 8 is capped at 1, shown as 100%.
  const float fraction = std::min(progress / progressTargetSeconds, 1.0f);
  progressPercent = fraction;
  if (progressImage) progressImage->fillAmount = fraction;
  if (progressText) progressText->setText(std::to_string(static_cast<int>(std::floor(fraction * 100))) + "%");
}
