#include <gtest/gtest.h>

#include <string>

#include "combat/Bullet.h"
#include "core/GameManager.h"
#include "core/SaveCodec.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/HeadlessSession.h"
#include "level/LevelManager.h"
#include "support/TempDir.h"
#include "ui/level/UI_game.h"
#include "ui/level/UpgradeBtn.h"
#include "ui/level/UpgradesPanel.h"

namespace {

// Level one with its interface, ended by a win at once (a first win pays 10 coins on top of a new
// profile's 3), and the end screen's buttons unlocked.
class LevelShop : public ::testing::Test {
 protected:
  LevelShop() {
    EXPECT_TRUE(session.loadScene("Scenes/Levels/L_1"));
    manager = session.runtime().findFirst<LevelManager>();
    hud = manager->UI_game.get();
    panel = dynamic_cast<UpgradesPanel*>(hud->upgradesPanel.get());
  }
  void run(float seconds) {
    const float end = session.gameTime() + seconds;
    session.runUntil(end, [] { return false; });
  }
  void winAndWait() {
    run(0.5f);
    manager->timePassed = 1;
    manager->gameOver(true, false);
    run(0.5f);
  }
  PlayerData saved() const { return SaveCodec::decode(TempDir::read(dir.file("player.dat"))); }
  TutorialsData& tutorials() { return GameManager::playerData->TutorialsData; }

  TempDir dir;
  HeadlessSession session{KESTRAVA_SOURCE_DIR "/content", dir.path().string()};
  LevelManager* manager = nullptr;
  UI_game* hud = nullptr;
  UpgradesPanel* panel = nullptr;
};

TEST_F(LevelShop, TheFirstAffordableLevelEndStartsItAndTheFirstPurchaseCompletesIt) {
  ASSERT_NE(panel, nullptr) << "the level's interface nests the upgrades panel";
  winAndWait();
  EXPECT_TRUE(hud->tutorialUpgradeActive);
  EXPECT_TRUE(hud->tutorialUpgrade->activeSelf());
  EXPECT_FALSE(panel->gameObject().activeSelf()) << "the panel waits for the player";

  panel->openButtons[1]->click();  // the victory screen's upgrades button
  run(1.1f);
  EXPECT_TRUE(panel->gameObject().activeInHierarchy());
  EXPECT_TRUE(panel->overlay->activeInHierarchy());
  EXPECT_NE(panel->upgradeBtn->transform().localScale().x, 1.0f) << "the buy button pulses";

  panel->upgradeBtn->button->click();
  EXPECT_FALSE(hud->tutorialUpgradeActive);
  EXPECT_FALSE(panel->overlay->activeSelf());
  const PlayerData onDisk = saved();
  EXPECT_TRUE(onDisk.TutorialsData.upgradeTutorialCompleted);
  EXPECT_EQ(onDisk.characterUpgrades.attackRate, 1);
  EXPECT_EQ(onDisk.profileData.numCoins, 13 - 3);
  EXPECT_EQ(panel->coinText->text, "10");

  // Never again.
  manager->retry();
  winAndWait();
  EXPECT_FALSE(hud->tutorialUpgradeActive);
}

TEST_F(LevelShop, ClosingThePanelOrPlayingOnEndsItUnbought) {
  struct Case {
    const char* how;
    bool viaClose;
  } cases[] = {{"closing the panel", true}, {"retrying", false}};
  for (const Case& c : cases) {
    tutorials().upgradeTutorialCompleted = false;
    winAndWait();
    ASSERT_TRUE(hud->tutorialUpgradeActive) << c.how;
    if (c.viaClose) {
      panel->show();
      panel->closeBtn->click();
    } else {
      run(0.5f);
      manager->retry();
    }
    EXPECT_FALSE(hud->tutorialUpgradeActive) << c.how;
    EXPECT_FALSE(hud->tutorialUpgrade->activeSelf()) << c.how;
    EXPECT_TRUE(saved().TutorialsData.upgradeTutorialCompleted) << c.how;
    EXPECT_EQ(saved().characterUpgrades.attackRate, 0) << c.how;
    manager->retry();
  }
}

TEST_F(LevelShop, DoesNotStartWhenCompletedOrWhenNothingIsAffordable) {
  tutorials().upgradeTutorialCompleted = true;
  winAndWait();
  EXPECT_FALSE(hud->tutorialUpgradeActive);

  manager->retry();
  tutorials().upgradeTutorialCompleted = false;
  GameManager::playerData->characterUpgrades = {8, 0, 8, 8};  // the cheapest line costs 31
  GameManager::playerData->profileData.numCoins = 20;      // 30 after this win: one short
  winAndWait();
  EXPECT_FALSE(hud->tutorialUpgradeActive);
}

TEST_F(LevelShop, OpensFromTheTopStripDuringPlayAndTouchesOnItNeverFire) {
  run(0.5f);
  panel->openButtons[0]->click();  // the top strip's upgrades button
  run(1.1f);
  ASSERT_TRUE(panel->gameObject().activeInHierarchy());
  // A tap on the panel's value text: the middle of the screen's lower part, well below the top strip.
  engine::ScriptedEvent tap;
  tap.time = session.gameTime();
  tap.position = {270, 700};
  engine::InputScript script;
  script.add(tap);
  session.setInput(std::move(script));
  run(0.2f);
  EXPECT_TRUE(session.runtime().findAll<Bullet>().empty());
  EXPECT_FALSE(manager->gameStarted);

  // Closed again, the same tap fires.
  panel->closeBtn->click();
  run(1.1f);
  tap.time = session.gameTime();
  script = engine::InputScript();
  script.add(tap);
  session.setInput(std::move(script));
  run(0.2f);
  EXPECT_TRUE(manager->gameStarted);
}

}  // namespace
