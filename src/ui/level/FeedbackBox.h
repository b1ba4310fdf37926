#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

// A short message in capitals for a number of seconds, then faded out over 0.4 s. A new message
// replaces the old one at once, also while the old one fades.
class FeedbackBox : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::CanvasGroup> cg;

  // Shows `txt` upper-cased at full alpha for `timerTarget` seconds (scaled time).
  void show(const std::string& txt, float timerTarget);
  // Starts the fade-out now; nothing when the box is not active in the scene.
  void hide();
  engine::Routine FadeCanvas(float aValue, float aTime);

  void update() override;

 private:
  float timer = 0;
  bool isActive = false;
  float timerTarget = 0;
};
