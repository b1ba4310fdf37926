/*
 * Smooths the unscaled frame time on every update, and brackets a sampling session between a begin
 * and a stop call that share the isStoringFps flag.
 */
#include "ui/level/FPSDisplay.h"

#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "level/LevelManager.h"

// Closes a tenth of the gap each frame: from 0.020, a frame of 0.030 moves it to 0.021.
void FPSDisplay::update() { deltaTime += (runtime().time().unscaledDeltaTime - deltaTime) * 0.1f; }

void FPSDisplay::beginStoringFps(float _storageLimit, float _fpsTarget) {
  if (!manager) manager = runtime().findFirst<LevelManager>();
  storageLimit = _storageLimit;
  fpsTarget = _fpsTarget;
  storedFps.clear();
  isStoringFps = true;
}

void FPSDisplay::stopStoringFps() {
  // Without this guard a second stop would save the game again.
  if (!isStoringFps) return;
  isStoringFps = false;
  (void)getAvgFps();
  GameManager::Save();
}

float FPSDisplay::getAvgFps() const {
  float sum = 0;
  for (float f : storedFps) sum += f;
  return sum / static_cast<float>(storedFps.size());
}
