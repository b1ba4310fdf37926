#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiImage;
}

class LevelManager;

// A plain fill bar.
class DifficultyPanel : public engine::Component {
 public:
  engine::Ref<engine::UiImage> progressImage;  // the bar (fill amount)

  // An empty bar; `level` is not consulted.
  void init(int level);
  void resetProgress();
  // Fill = min(progressPercent, 1).
  void updateProgress(float progressPercent);

  void start() override;

 private:
  engine::Ref<LevelManager> manager;
};
