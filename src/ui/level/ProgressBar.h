#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {
class RectTransform;
}

class LevelManager;

// A bar whose filled part is maxWidth x the fraction wide and 105 units high, set at once or grown
// and shrunk towards it at a fixed speed.
class ProgressBar : public engine::Component {
 public:
  engine::Ref<engine::GameObject> remainingPanel;  // the filled part
  engine::Ref<engine::GameObject> bgPanel;         // the background
  engine::Color color{1, 1, 1, 1};                 // the filled part's colour, taken on the first init

  // Takes the two panels' rectangles and shows a full bar.
  void init();
  // The filled part becomes (maxWidth x percent, 105): at once, or moving there when `_animate`.
  void setSize(float percent, bool _animate);

  void update() override;

  // Reference units per second the animated bar moves: (260 / maxValue) x 130.
  float animationSpeed() const { return 260.0f / maxValue * 130.0f; }

 private:
  static constexpr float kHeight = 105;

  engine::Ref<engine::RectTransform> remainingTransform;
  engine::Ref<engine::RectTransform> bgTransform;
  float maxWidth = 375;
  engine::Vec2 targetWidth{};
  bool animate = false;
  // One of the bar's recorded fields that no operation reads; kept so the bar's state stays as
  // documented, and marked so compilers do not warn about it.
  [[maybe_unused]] float alphaTarget = 0;
  float maxValue = 1000;
  bool isSetup = false;
  engine::Ref<LevelManager> manager;
};
