#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LevelManager;

// Keeps a smoothed frame time (unscaled, smoothing factor 0.1) and an optional list of frame-rate
// samples. It draws nothing.
class FPSDisplay : public engine::Component {
 public:
  bool isStoringFps = false;
  bool showFps = true;

  void beginStoringFps(float _storageLimit, float _fpsTarget);
  // Ends sampling and saves the game; nothing when not sampling.
  void stopStoringFps();
  // The mean of the samples (no number when there are none).
  float getAvgFps() const;
  float smoothedFrameTime() const { return deltaTime; }

  void update() override;
  // Our runtime has no immediate-mode GUI pass; after every frame stands in for it.
  void lateUpdate() override { showFps = false; }

 private:
  float deltaTime = 0;
  std::vector<float> storedFps;
  float storageLimit = -1;
  float fpsTarget = 50;
  engine::Ref<LevelManager> manager;
};
