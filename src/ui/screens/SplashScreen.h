#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LoadingScreen;

// The driver of the game's first scene: initialises the game state and goes straight on, on the
// first run into the first level, afterwards into the level played last. No waiting: all of it runs
// before the splash scene's first frame.
class SplashScreen : public engine::Component {
 public:
  static constexpr const char* kFirstLevelScene = "scenes/Levels/L_1";
  // Where a later run goes when the last level played is not a scene of this build.
  static constexpr const char* kFallbackScene = "LevelSelect";

  engine::Ref<LoadingScreen> loadingScreen;

  // Chooses and loads the first scene to play; returns its path.
  std::string splashReady();

  void start() override;

 private:
  float delay = 1;  // carried
};
