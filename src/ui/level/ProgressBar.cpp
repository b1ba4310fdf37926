/*
 * Sizes the filled part of a bar from a fraction. init() has to run first, as it finds the
 * rectangle that setSize() and update() write; an animated change only stores a target, which
 * update() then approaches frame by frame.
 */
#include "ui/level/ProgressBar.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "level/LevelManager.h"

void ProgressBar::init() {
  remainingTransform = remainingPanel ? remainingPanel->getComponent<engine::RectTransform>() : nullptr;
  bgTransform = bgPanel ? bgPanel->getComponent<engine::RectTransform>() : nullptr;
  manager = runtime().findFirst<LevelManager>();
  // Only the first init records the colour, so a tint applied later is not taken for the original.
  if (!isSetup && remainingPanel)
    if (auto* image = remainingPanel->getComponent<engine::UiImage>()) color = image->color;
  setSize(1, false);
  isSetup = true;
}

void ProgressBar::setSize(float percent, bool _animate) {
  animate = _animate;
  // With maxWidth 375, a percent of 0.4 gives 150 x 105.
  const engine::Vec2 size{maxWidth * percent, kHeight};
  if (animate)
    targetWidth = size;
  else if (remainingTransform)
    remainingTransform->sizeDelta = size;
}

void ProgressBar::update() {
  // The flag stays set once the target is reached; the bar simply stops moving.
  if (!animate || !remainingTransform) return;
  // At 33.8 units a second, going from 1 to 0.4 (225 units) takes about 6.7 s.
  remainingTransform->sizeDelta =
      engine::moveTowards(remainingTransform->sizeDelta, targetWidth, animationSpeed() * runtime().time().deltaTime);
}
