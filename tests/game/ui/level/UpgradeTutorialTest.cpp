#include <gtest/gtest.h>

#include <string>

#include "combat/Bullet.h"
#include "core/GameManager.h"
#include "core/save/SaveCodec.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "game/HeadlessSession.h"
#include "level/LevelManager.h"
#include "support/FixedDay.h"
#include "support/TempDir.h"
#include "ui/level/DefeatScreen.h"
#include "ui/level/UI_game.h"
#include "ui/level/UpgradeBtn.h"
#include "ui/level/UpgradesPanel.h"
#include "ui/level/VictoryScreen.h"

namespace {

// Level one with its interface, ended by a win at once (a first win pays 10 coins on top of a new
// profile's 3), and the end screen's buttons unlocked.
class LevelShop : public ::testing::Test {
 protected:
  LevelShop() {
    fixTheDay(session.runtime());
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
  void tapAt(engine::Vec2 position) {
    engine::ScriptedEvent tap;
    tap.time = session.gameTime();
    tap.position = position;
    engine::InputScript script;
    script.add(tap);
    session.setInput(std::move(script));
    run(0.2f);
  }
  // Whether a tap at the centre of `button` reaches it now, as the interface tree tells.
  bool takesATap(const engine::Button& button) {
    std::string path = button.gameObject().name();
    for (const engine::GameObject* p = button.gameObject().parent(); p; p = p->parent()) path = p->name() + "/" + path;
    const nlohmann::json tree = engine::UiTree::dump(session.runtime());
    for (const auto& e : tree["elements"])
      if (e["path"] == path) return e["interactable"].get<bool>();
    ADD_FAILURE() << "no " << path << " in the interface";
    return false;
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

TEST_F(LevelShop, ClosingThePanelOrPlayingOnEndsItUnboughtAndOnlyOnceSeenForGood) {
  enum class How { Close, OpenThenRetry, RetryAtOnce };
  struct Case {
    const char* how;
    How way;
    bool forGood;
  } cases[] = {{"closing the panel", How::Close, true},
               {"retrying with the panel open", How::OpenThenRetry, true},
               {"retrying before the panel was opened", How::RetryAtOnce, false}};
  for (const Case& c : cases) {
    tutorials().upgradeTutorialCompleted = false;
    GameManager::Save();
    winAndWait();
    ASSERT_TRUE(hud->tutorialUpgradeActive) << c.how;
    switch (c.way) {
      case How::Close:
        panel->show();
        panel->closeBtn->click();
        break;
      case How::OpenThenRetry:
        panel->show();
        run(0.5f);
        manager->retry();
        break;
      case How::RetryAtOnce:
        run(0.17f);
        manager->retry();
        break;
    }
    EXPECT_FALSE(hud->tutorialUpgradeActive) << c.how;
    EXPECT_FALSE(hud->tutorialUpgrade->activeSelf()) << c.how;
    EXPECT_EQ(saved().TutorialsData.upgradeTutorialCompleted, c.forGood) << c.how;
    EXPECT_EQ(saved().characterUpgrades.attackRate, 0) << c.how;
    if (!c.forGood) {
      winAndWait();
      EXPECT_TRUE(hud->tutorialUpgradeActive) << c.how << ": it comes back at the next level end";
    }
    run(0.5f);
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
  tapAt({270, 700});
  EXPECT_TRUE(session.runtime().findAll<Bullet>().empty());
  EXPECT_FALSE(manager->gameStarted);
  EXPECT_TRUE(panel->isOpen());

  // Closed again, the same tap fires.
  panel->closeBtn->click();
  run(1.1f);
  tapAt({270, 700});
  EXPECT_TRUE(manager->gameStarted);
}

// The player is shopping: a tap above the open panel closes it and fires nothing; the next one fires.
TEST_F(LevelShop, ATapBesideTheOpenPanelClosesItWithoutFiring) {
  for (const bool hold : {false, true}) {
    GameManager::holdToFire = hold;
    if (hold) {
      run(2);
      manager->retry();
    }
    run(0.5f);
    panel->openButtons[0]->click();
    run(1.1f);
    ASSERT_TRUE(panel->isOpen());
    tapAt({270, 200});
    EXPECT_TRUE(session.runtime().findAll<Bullet>().empty()) << hold;
    EXPECT_FALSE(manager->gameStarted) << hold;
    EXPECT_FALSE(panel->isOpen()) << hold;
    run(1.1f);
    EXPECT_FALSE(panel->gameObject().activeInHierarchy()) << hold;
    tapAt({270, 200});
    EXPECT_TRUE(manager->gameStarted) << hold;
  }
  GameManager::holdToFire = false;
}

// A level that ends while the panel is open: the panel goes, the end screen takes the player's taps,
// and what the panel shows on its way out follows the balance the end paid.
TEST_F(LevelShop, ALevelEndingUnderTheOpenPanelClosesItForTheEndScreen) {
  for (const bool won : {false, true}) {
    run(0.5f);
    panel->openButtons[0]->click();
    run(1.1f);
    ASSERT_TRUE(panel->isOpen()) << won;
    if (won) {
      panel->upgradeBtn->button->click();  // a new profile's 3 coins buy one level
      ASSERT_EQ(panel->coinText->text, "0");
      ASSERT_FALSE(panel->upgradeBtn->button->interactable);
    }
    manager->timePassed = 1;
    manager->gameOver(won, false);
    run(0.05f);
    if (won) {
      EXPECT_EQ(panel->coinText->text, "10") << "a first win pays 10";
      EXPECT_TRUE(panel->upgradeBtn->button->interactable) << "10 coins buy the next level";
    }
    run(1.1f);
    EXPECT_FALSE(panel->gameObject().activeInHierarchy()) << won;
    const engine::Button& retry = won ? *hud->victoryScreen->retryBtn : *hud->defeatScreen->retryBtn;
    EXPECT_TRUE(takesATap(retry)) << won;
    if (won) {
      // The upgrades button of the victory screen opens the panel drawn with the new balance.
      panel->openButtons[1]->click();
      run(1.1f);
      EXPECT_EQ(panel->coinText->text, "10");
      EXPECT_TRUE(panel->upgradeBtn->button->interactable);
    }
    manager->retry();
  }
}

}  // namespace
