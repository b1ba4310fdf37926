#include "combat/HealthBar.h"

namespace {

void setScaleX(engine::GameObject& object, float x) {
  engine::Vec3 s = object.transform().localScale();
  object.transform().setLocalScale({x, s.y, s.z});
}

}  // namespace

void HealthBar::reset() {
  if (!healthBarBG || !healthBarProgress) return;
  maxWidth = healthBarBG->transform().localScale().x * 1.05f;
  setScaleX(*healthBarProgress, maxWidth);
}

void HealthBar::setProgress(float value) {
  targetScale = maxWidth * value;
  if (healthBarProgress) setScaleX(*healthBarProgress, targetScale);
}

void HealthBar::setScaling(float scaling) { setScaleX(gameObject(), transform().localScale().x * scaling); }
