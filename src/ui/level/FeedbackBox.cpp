/*
 * Shows a timed message and fades it out. show() restarts the countdown and raises isActive;
 * update() counts scaled time until hide() lowers the flag and starts the fade, which watches the
 * same flag to notice a message that arrives meanwhile.
 */
#include "ui/level/FeedbackBox.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

void FeedbackBox::show(const std::string& txt, float target) {
  std::string upper = txt;
  // Taking unsigned char keeps bytes above 127 from reaching toupper as negative values, which is
  // undefined.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  if (text) text->setText(upper);
  gameObject().setActive(true);
  timer = 0;
  timerTarget = target;
  if (cg) cg->alpha = 1;
  isActive = true;
}

void FeedbackBox::update() {
  if (!isActive) return;
  timer += runtime().time().deltaTime;
  if (timer >= timerTarget) hide();
}

void FeedbackBox::hide() {
  if (!alive() || !gameObject().activeInHierarchy()) return;
  // Must be lowered before the fade starts, since FadeCanvas takes a raised flag for a new
  // message.
  isActive = false;
  startRoutine(FadeCanvas(0, 0.4f));
}

engine::Routine FeedbackBox::FadeCanvas(float aValue, float aTime) {
  const float start = cg ? cg->alpha : 1;
  float t = 0;
  float progress = 0;
  while (t <= aTime) {
    t += runtime().time().deltaTime;
    progress = std::min(t / aTime, 1.0f);
    if (!gameObject().activeInHierarchy()) {
      co_await engine::NextFrame{};
      continue;
    }
    // A message shown since the fade began stays at full alpha and ends the fade.
    if (isActive) {
      aValue = 1;
      // 1 is past the 0.4 s that hide() passes, so the loop ends after this pass; with start at 1,
      // alpha comes out as 1 whatever the progress.
      t = 1;
      gameObject().setActive(true);
    }
    if (cg) cg->alpha = start + (aValue - start) * progress;
    co_await engine::NextFrame{};
  }
}
