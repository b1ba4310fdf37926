/*
 * Checks which scene the splash leads to, from the save on disk to the level opened. One test runs
 * the whole start-up through scene loading and a frame; the others call splashReady() directly on
 * a hand-made object and look at the path it returns. Both ways depend on GameManager's static
 * player data, which the fixture clears between simulated processes while the data folder stays.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "game/GameRuntime.h"
#include "engine/core/Runtime.h"
#include "game/ui/screens/ScreensFixture.h"
#include "ui/screens/LoadingScreen.h"
#include "ui/screens/SplashScreen.h"

namespace {

class SplashScreenTest : public ScreensFixture {
 protected:
  // Starts the game as a player does: the splash scene, then its first frame.
  void startGame() {
    reset();
    // A fatal assertion in this helper ends only the helper; the calling test carries on.
    ASSERT_TRUE(open(GameRuntime::firstScene()));
    // Must come before tick(), because that frame already leaves the splash scene.
    ASSERT_NE(rt->findFirst<SplashScreen>(), nullptr);
    tick();
  }
};

TEST_F(SplashScreenTest, FirstRunGoesToTheFirstLevelAndLaterRunsToTheLastLevelPlayed) {
  startGame();
  EXPECT_EQ(scene(), "Scenes/Levels/L_1");
  EXPECT_TRUE(GameManager::playerData->TutorialsData.basicTutorialCompleted);
  EXPECT_EQ(GameManager::GAME_STATE, GameStates::SPLASH) << "a level scene sets no state";
  EXPECT_TRUE(saved().TutorialsData.basicTutorialCompleted) << "the first level's set-up saved it";

  // The level driver of L_1 stored it as the last level; any level the player set up later counts.
  PlayerData data = saved();
  EXPECT_EQ(data.lastLevelPlayed.value_or(""), "Scenes/Levels/L_1");
  data.lastLevelPlayed = "Scenes/Levels/L_3";
  TempDir::write(savePath(), SaveCodec::encode(data));
  startGame();
  EXPECT_EQ(scene(), "Scenes/Levels/L_3");
}

TEST_F(SplashScreenTest, TheFirstRunPathIsLowerCaseAndTheFlagIsOnlyInMemory) {
  reset();
  init();
  // Puts the unset flag on disk first, so the last check can tell memory from file.
  GameManager::Save();
  engine::GameObject& o = rt->createObject("Splash");
  SplashScreen& splash = o.addComponent<SplashScreen>();
  EXPECT_EQ(splash.splashReady(), "scenes/Levels/L_1");
  EXPECT_TRUE(GameManager::playerData->TutorialsData.basicTutorialCompleted);
  EXPECT_FALSE(saved().TutorialsData.basicTutorialCompleted);
}

TEST_F(SplashScreenTest, ALastLevelThatIsNoSceneFallsBackInsteadOfStayingOnTheSplash) {
  PlayerData& data = init();
  // Without this flag splashReady() would take the first-run path and ignore lastLevelPlayed.
  data.TutorialsData.basicTutorialCompleted = true;
  for (const char* stored : {"Scenes/Levels/L_99", ""}) {
    data.lastLevelPlayed = stored;
    engine::GameObject& o = rt->createObject("Splash");
    const std::string next = o.addComponent<SplashScreen>().splashReady();
    EXPECT_TRUE(rt->sceneExists(next)) << stored << " -> " << next;
  }
}

}  // namespace
