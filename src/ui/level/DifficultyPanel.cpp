/*
 * Writes a fraction straight into the bar image's fill amount, with no easing, and does nothing
 * when the image is unset.
 */
#include "ui/level/DifficultyPanel.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/UiImage.h"
#include "level/LevelManager.h"

void DifficultyPanel::start() { manager = runtime().findFirst<LevelManager>(); }

void DifficultyPanel::init(int level) {
  (void)level;
  resetProgress();
}

void DifficultyPanel::resetProgress() {
  if (progressImage) progressImage->fillAmount = 0;
}

void DifficultyPanel::updateProgress(float progressPercent) {
  // Caps the upper end, so 1.3 fills the bar as 1.
  if (progressImage) progressImage->fillAmount = std::min(progressPercent, 1.0f);
}
