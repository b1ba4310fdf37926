/*
 * Sizes a health bar's fill from its background: reset measures the frame, and setProgress scales
 * and shifts the fill from those measurements.
 */
#include "combat/HealthBar.h"

#include <algorithm>

void HealthBar::reset() {
  if (!healthBarBG || !healthBarProgress) return;
  const engine::Vec3 frame = healthBarBG->transform().localScale();
  // A frame 2 wide and 0.3 high with a fill 0.2 high gives a border of 0.05 and a maxWidth of 1.9.
  const float border = std::max(0.0f, (frame.y - healthBarProgress->transform().localScale().y) / 2);
  maxWidth = std::max(0.0f, frame.x - 2 * border);
  leftEnd = healthBarBG->transform().localPosition().x - maxWidth / 2;
  setProgress(1);
}

void HealthBar::setProgress(float value) {
  targetScale = maxWidth * std::clamp(value, 0.0f, 1.0f);
  if (!healthBarProgress) return;
  engine::Transform& fill = healthBarProgress->transform();
  const engine::Vec3 s = fill.localScale();
  fill.setLocalScale({targetScale, s.y, s.z});
  const engine::Vec3 p = fill.localPosition();
  // Moving the centre by half the width holds the left end still.
  fill.setLocalPosition({leftEnd + targetScale / 2, p.y, p.z});
}

void HealthBar::setScaling(float scaling) {
  const engine::Vec3 s = transform().localScale();
  transform().setLocalScale({s.x * scaling, s.y, s.z});
}
