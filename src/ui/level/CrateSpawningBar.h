#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

class LevelManager;

// A fill bar with a percentage caption, driven by elapsed seconds against a target.
class CrateSpawningBar : public engine::Component {
 public:
  engine::Ref<engine::Text> textBox;         // caption; emptied on creation
  engine::Ref<engine::Text> progressText;    // "NN%"
  engine::Ref<engine::UiImage> progressImage;  // the bar (fill amount)
  float progressPercent = 0;                 // last fraction shown, 0..1

  // Forgets the last fraction; the bar and caption are left as drawn.
  void init();
  // An empty bar showing 0%.
  void resetProgress();
  // Fraction = min(progress / progressTargetSeconds, 1), shown as the fill and as a whole
  // percentage rounded down. `progressTargetSeconds` must be positive.
  void updateProgress(float progress, float progressTargetSeconds);

  void awake() override;
  void start() override;

 private:
  engine::Ref<LevelManager> manager;
};
