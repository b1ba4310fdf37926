#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTree.h"
#include "game/ui/level/InterfaceFixture.h"
#include "ui/level/CoinText.h"
#include "ui/level/UpgradesPanelHooks.h"
#include "ui/level/VictoryScreen.h"

namespace {

class Hud : public InterfaceFixture {
 protected:
  float victoryAlpha() { return child("VictoryScreen").getComponent<engine::CanvasGroup>()->alpha; }
};

TEST_F(Hud, ARetryAfterAVictoryReturnsToPlay) {
  hud->initGame();
  EXPECT_TRUE(shown("closeBtn"));
  EXPECT_FALSE(shown("retrySmallBtn"));
  EXPECT_FALSE(shown("timerRecordHolder/timerRecord"));
  EXPECT_FALSE(shown("FeedbackBox"));
  hud->initGameOver(true);
  // Leaves a finished run's time on the timer, so that initGame has something to clear from both
  // the label and its shadow.
  hud->timer->setText("00:01.90");
  tick(30);
  EXPECT_TRUE(shown("VictoryScreen"));
  EXPECT_FALSE(shown("closeBtn"));
  hud->initGame();
  EXPECT_FALSE(shown("VictoryScreen"));
  EXPECT_TRUE(shown("closeBtn"));
  EXPECT_EQ(textOf("Timer/timer"), "00:00");
  EXPECT_EQ(textOf("Timer/timerShadow"), "00:00");
}

TEST_F(Hud, DimmingLayersCoverTheWholeScreenInEitherOrientation) {
  const char* layers[] = {"overlay", "VictoryScreen/Backdrop", "DefeatScreen/Backdrop", "Panels/UpgradesPanel/Overlay"};
  // Inactive elements do not appear in the dump, so each layer is switched on together with its
  // parents up to the root.
  for (const char* layer : layers) {
    child(layer).setActive(true);
    for (engine::GameObject* p = child(layer).parent(); p; p = p->parent()) p->setActive(true);
  }
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{2400, 1080}}) {
    rt().system<engine::Input>().setScreen(w, h, 160);
    const nlohmann::json tree = engine::UiTree::dump(rt());
    for (const char* layer : layers) {
      SCOPED_TRACE(testing::Message() << layer << " on " << w << " x " << h);
      const nlohmann::json* found = nullptr;
      for (const auto& e : tree["elements"])
        if (e["path"] == std::string("GameUI/") + layer) found = &e;
      ASSERT_NE(found, nullptr);
      const auto& r = (*found)["rect"];
      // The rect holds x, y, width and height. A layer may stick out past the screen but not fall
      // short of it: x = -10 with width 560 ends at 550 and covers 540.
      EXPECT_LE(r[0].get<float>(), 0);
      EXPECT_LE(r[1].get<float>(), 0);
      EXPECT_GE(r[0].get<float>() + r[2].get<float>(), w);
      EXPECT_GE(r[1].get<float>() + r[3].get<float>(), h);
    }
  }
}

TEST_F(Hud, TheEndScreenFadesInOverThreeTenthsOfASecond) {
  hud->initGame();
  // A frame has to run first, so that the fade's first step, taken inside initGameOver, has a
  // frame time to use.
  tick();
  hud->initGameOver(true);
  EXPECT_TRUE(shown("VictoryScreen"));
  EXPECT_FALSE(shown("DefeatScreen"));
  // The fade's first step ran with this frame's time.
  float elapsed = kFrame;
  EXPECT_LT(victoryAlpha(), 0.1f);
  // 18 frames make 0.3 s on paper, but adding 1/60 as a float may land just above or below it. The
  // loop therefore asks the running sum and not a frame count.
  while (elapsed <= 0.3f) {
    EXPECT_LT(victoryAlpha(), 1) << elapsed;
    tick();
    elapsed += kFrame;
  }
  EXPECT_EQ(victoryAlpha(), 1) << "in the first frame past 0.3 s";
}

TEST_F(Hud, FadesStandStillWhileTimeIsFrozen) {
  hud->initGame();
  tick();
  hud->initGameOver(false);
  auto* cg = child("DefeatScreen").getComponent<engine::CanvasGroup>();
  const float start = cg->alpha;
  rt().time().timeScale = 0;
  // Sixty frames are 1 s, over three times the length of the fade, yet at timeScale 0 the alpha
  // must not move. The 20 frames further down make 0.333 s, enough to finish it.
  tick(60);
  EXPECT_EQ(cg->alpha, start);
  rt().time().timeScale = 1;
  tick(20);
  EXPECT_EQ(cg->alpha, 1);
}

TEST_F(Hud, CoinsReadWithoutASpace) {
  GameManager::playerData->profileData.numCoins = 0;
  engine::GameObject& label = child("CoinPanel/CoinText");
  label.getComponent<CoinText>()->refresh();
  EXPECT_EQ(textOf("CoinPanel/CoinText"), "COINS:0");
  EXPECT_EQ(textOf("CoinPanel/CoinTextShadow"), "COINS:0");
}

TEST_F(Hud, FeedbackIsShownInCapitals) {
  hud->showFeedback("Nice shot", 1);
  EXPECT_TRUE(shown("FeedbackBox"));
  EXPECT_EQ(textOf("FeedbackBox/Text"), "NICE SHOT");
}

// An upgrades panel as the HUD sees it: an overlay and a buy button.
struct FakeUpgradesPanel : engine::Component, UpgradesPanelHooks {
  engine::GameObject* overlay = nullptr;
  engine::GameObject* buy = nullptr;
  // Counts the calls, so the test can tell that initGame sets the panel up exactly once.
  int setups = 0;
  void setup() override { ++setups; }
  engine::GameObject* overlayObject() override { return overlay; }
  engine::GameObject* buyButtonObject() override { return buy; }
};

TEST_F(Hud, TheUpgradeTutorialPulsesTheBuyButtonUntilItEndsAndIsSavedOnce) {
  engine::GameObject& panelObject = rt().createObject("UpgradesPanel", &child("Panels"));
  auto& panel = panelObject.addComponent<FakeUpgradesPanel>();
  panel.overlay = &rt().createObject("overlay", &panelObject);
  panel.overlay->addComponent<engine::CanvasGroup>().alpha = 0;
  panel.buy = &rt().createObject("buyBtn", &panelObject);
  // Hooked in before initGame, which calls setup() on the panel and hides it. The test then opens
  // the panel by hand for the tutorial.
  hud->upgradesPanel = &panel;
  hud->initGame();
  EXPECT_EQ(panel.setups, 1);
  EXPECT_FALSE(panelObject.activeSelf());
  panelObject.setActive(true);

  hud->startTutorialUpgrade();
  EXPECT_TRUE(hud->tutorialUpgradeActive);
  EXPECT_TRUE(shown("tutorialUpgrade"));
  tick(9);  // 0.15 s: grown
  EXPECT_NEAR(panel.buy->transform().localScale().x, 1.15f, 0.01f);
  tick(51);  // back to 1 and the second pulse begins at 1 s
  EXPECT_NEAR(panel.overlay->getComponent<engine::CanvasGroup>()->alpha, 1, 1e-6f);

  hud->endUpgradeTutorial(true);
  EXPECT_TRUE(savedData().TutorialsData.upgradeTutorialCompleted);
  EXPECT_FALSE(shown("tutorialUpgrade"));
  EXPECT_FALSE(panel.overlay->activeSelf());
  // Without a file a save would log that it is missing: the second call tries no save.
  std::filesystem::remove(savePath());
  hud->endUpgradeTutorial(true);
  EXPECT_FALSE(logged("SAVE FILE NOT FOUND"));

  // The call already scheduled for the next pulse finds the tutorial over.
  tick(60);
  EXPECT_NEAR(panel.buy->transform().localScale().x, 1, 1e-4f);
  // Another second shows that the late call scheduled no further pulse.
  tick(60);
  EXPECT_NEAR(panel.buy->transform().localScale().x, 1, 1e-4f);
}

}  // namespace
