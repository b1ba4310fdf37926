#include "ui/screens/SplashScreen.h"

#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "ui/screens/LoadingScreen.h"

void SplashScreen::start() {
  GameManager::GAME_STATE = GameStates::SPLASH;
  GameManager::init(runtime());
  if (loadingScreen) loadingScreen->init(LoadingTypes::DEFAULT, false);
  GameManager::Save();
  splashReady();
}

std::string SplashScreen::splashReady() {
  TutorialsData& tutorials = GameManager::playerData->TutorialsData;
  std::string next;
  if (tutorials.basicTutorialCompleted) {
    next = GameManager::playerData->lastLevelPlayed.value_or("");
    // A save that names no scene of this build (edited, or from a build with more levels) must not
    // leave the player on the splash for ever.
    if (next.empty() || !runtime().sceneExists(next)) {
      runtime().log().write("Last level played \"" + next + "\" is not a scene; going to " + kFallbackScene);
      next = runtime().sceneExists(kFallbackScene) ? kFallbackScene : kFirstLevelScene;
    }
  } else {
    tutorials.basicTutorialCompleted = true;
    next = kFirstLevelScene;
  }
  runtime().loadScene(next);
  return next;
}
