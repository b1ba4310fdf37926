/*
 * Checks the upgrades panel as built from its template: its texts and prices, the purchases, the
 * saved profile, the tabs and the slide in and out. The fixture starts the game's global state
 * afresh over a temporary data folder, instantiates the panel and calls setup once, which leaves
 * it closed. Tests set coins and levels straight in the live profile, have the panel redraw
 * through show, init or a tab method, and read its labels. Purchases are also read back from the
 * save file, and slides are followed by ticking frames by hand.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "core/save/SaveCodec.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/GameRuntime.h"
#include "support/TempDir.h"
#include "ui/common/TapSound.h"
#include "ui/level/UpgradeBtn.h"
#include "ui/level/UpgradesPanel.h"
#include "ui/level/UpgradesTab.h"

namespace {

// Slides are stepped at this rate, and the expected move of a single frame is a speed times this
// value.
constexpr float kFrame = 1.0f / 60.0f;

// The panel's template on a canvas of its own, on a runtime set up as the game sets up its own, with a
// new profile on a fresh data folder.
class UpgradesPanelTest : public ::testing::Test {
 protected:
  UpgradesPanelTest() {
    // GameManager's state is static and would carry over from an earlier test, so it is dropped
    // before the new runtime and data folder are set up.
    GameManager::shutdown();
    GameRuntime::configure(rt, dir.path().string());
    rt.setRandom(std::make_unique<engine::Random>(3));
    GameManager::init(rt);
    engine::GameObject& canvas = rt.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::GameObject* object = rt.instantiate("prefabs/UI/UpgradesPanel", &canvas);
    EXPECT_NE(object, nullptr) << rt.log().lines().back();
    panel = object->getComponent<UpgradesPanel>();
    rect = object->getComponent<engine::RectTransform>();
    // Read before setup, so it is the template's own position, the one a finished slide-in must
    // return to.
    openPos = rect->anchoredPosition;
    panel->setup();
  }
  // A destructor's body runs before the members are destroyed, so the game shuts down while the
  // runtime and the data folder still exist.
  ~UpgradesPanelTest() override { GameRuntime::shutdown(); }

  std::string text(const engine::Ref<engine::Text>& label) const { return label ? label->text : "<none>"; }
  std::string header() const { return text(panel->upgradeHeaderText); }
  std::string value() const { return text(panel->upgradeValueText); }
  std::string price() const { return text(panel->upgradeBtn->costText); }
  std::string coins() const { return text(panel->coinText); }
  // Judges by the colour of the button's background, not by whether it takes taps; the test of the
  // buttons checks that separately.
  bool buyEnabled() const { return panel->upgradeBtn->bgImage->color == panel->upgradeBtn->colorEnabled; }
  // A reference into the live profile. Writing to it does not go through the panel, so tests
  // redraw the panel before they read its labels.
  int& numCoins() { return GameManager::playerData->profileData.numCoins; }
  CharacterUpgrades& upgrades() { return GameManager::playerData->characterUpgrades; }
  // Decoded from the file on disk, so it shows what was saved and not what is in memory.
  PlayerData saved() const { return SaveCodec::decode(TempDir::read(dir.file("player.dat"))); }
  // The tabs as a player sees them. Each tab shows exactly one of its two looks: the names of those
  // showing the selected look, in order; a tab showing both looks or neither reads "<name>?".
  std::string selectedTabs() const {
    std::string out;
    // Passing true includes inactive objects, which matters because the tabs are also read while
    // the panel is closed.
    for (UpgradesTab* tab : panel->gameObject().getComponentsInChildren<UpgradesTab>(true)) {
      const bool selected = tab->gameObjectActive->activeSelf();
      const bool unselected = tab->gameObjectDefault->activeSelf();
      if (selected == unselected)
        out += (out.empty() ? "" : " ") + tab->gameObject().name() + "?";
      else if (selected)
        out += (out.empty() ? "" : " ") + tab->gameObject().name();
    }
    return out;
  }
  void runFor(float seconds) {
    // Adding a half rounds to the nearest frame, so 0.15 s gives 9 frames even if the division
    // comes out slightly below 9.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.tick(kFrame);
  }

  // Declared before the runtime, so the folder is made first and removed after the runtime is
  // gone.
  TempDir dir;
  engine::Runtime rt{KESTRAVA_SOURCE_DIR "/content"};
  UpgradesPanel* panel = nullptr;
  engine::RectTransform* rect = nullptr;
  engine::Vec2 openPos;
};

TEST_F(UpgradesPanelTest, ANewProfileBuysOneAttackRateLevelWithItsThreeCoins) {
  panel->show();
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_EQ(header(), "Attack Rate");
  EXPECT_EQ(text(panel->upgradeHeaderTextShadow), "Attack Rate");
  EXPECT_EQ(value(), "100%");
  EXPECT_EQ(text(panel->upgradeValueTextShadow), "100%");
  // The price equals the new profile's 3 coins, so exactly one purchase is possible.
  EXPECT_EQ(price(), "3");
  EXPECT_EQ(coins(), "3");
  EXPECT_TRUE(buyEnabled());
  EXPECT_EQ(selectedTabs(), "TabFireRate");

  // The counter is static and may hold taps from earlier tests, so only the difference from here
  // counts.
  const int taps = TapSound::requested();
  panel->buyUpgrade();
  EXPECT_EQ(TapSound::requested() - taps, 1);
  EXPECT_EQ(value(), "105%");
  EXPECT_EQ(price(), "3");
  EXPECT_EQ(coins(), "0");
  EXPECT_FALSE(buyEnabled());
  // The purchase is on disk at once.
  PlayerData onDisk = saved();
  EXPECT_EQ(onDisk.characterUpgrades.attackRate, 1);
  EXPECT_EQ(onDisk.profileData.numCoins, 0);

  // A tap that still arrives on the greyed button buys nothing.
  panel->buyUpgrade();
  // The refused purchase still asks for the tap sound, so the count rises to 2 while level and
  // coins stay.
  EXPECT_EQ(TapSound::requested() - taps, 2);
  EXPECT_EQ(upgrades().attackRate, 1);
  EXPECT_EQ(numCoins(), 0);
  EXPECT_EQ(value(), "105%");
}

TEST_F(UpgradesPanelTest, PricesAndValuesFollowTheLevelOfEachLine) {
  // The percentage lines gain 5 points a level, so level 30 reads 100 + 150 = 250%. The turret
  // costs 150 at levels 0 and 1 and then doubles: 300, 600, 1200. By level 40 that would be 150
  // times 2 to the 39th, far past an int.
  struct Case {
    UpgradeTypes line;
    int level;
    const char* header;
    const char* value;
    const char* price;
  } cases[] = {
      {UpgradeTypes::UPGRADES_FIRE_RATE, 0, "Attack Rate", "100%", "3"},
      {UpgradeTypes::UPGRADES_FIRE_RATE, 1, "Attack Rate", "105%", "3"},
      {UpgradeTypes::UPGRADES_ATK_DAMAGE, 2, "Attack damage", "110%", "6"},
      {UpgradeTypes::UPGRADES_ATK_DAMAGE, 3, "Attack damage", "115%", "9"},
      {UpgradeTypes::UPGRADES_COINS, 4, "Coin Rewards", "120%", "13"},
      {UpgradeTypes::UPGRADES_COINS, 5, "Coin Rewards", "125%", "17"},
      {UpgradeTypes::UPGRADES_FIRE_RATE, 6, "Attack Rate", "130%", "21"},
      {UpgradeTypes::UPGRADES_FIRE_RATE, 7, "Attack Rate", "135%", "26"},
      {UpgradeTypes::UPGRADES_FIRE_RATE, 8, "Attack Rate", "140%", "31"},
      {UpgradeTypes::UPGRADES_FIRE_RATE, 30, "Attack Rate", "250%", "225"},  // no upper limit
      {UpgradeTypes::UPGRADES_TURRET, 0, "Turret", "Level: 0", "150"},
      {UpgradeTypes::UPGRADES_TURRET, 1, "Turret", "Level: 1", "150"},
      {UpgradeTypes::UPGRADES_TURRET, 2, "Turret", "Level: 2", "300"},
      {UpgradeTypes::UPGRADES_TURRET, 3, "Turret", "Level: 3", "600"},
      {UpgradeTypes::UPGRADES_TURRET, 4, "Turret", "Level: 4", "1200"},
      // Past the int range the price reads as the largest int, never as a negative number.
      {UpgradeTypes::UPGRADES_TURRET, 40, "Turret", "Level: 40", "2147483647"},
  };
  for (const Case& c : cases) {
    upgrades() = CharacterUpgrades();
    // All four lines get the same level, and init picks the one to be drawn.
    upgrades().attackRate = upgrades().attackDamage = upgrades().coins = upgrades().turretLevel = c.level;
    panel->init(c.line);
    const std::string where = std::string(c.header) + " at level " + std::to_string(c.level);
    EXPECT_EQ(header(), c.header) << where;
    EXPECT_EQ(value(), c.value) << where;
    EXPECT_EQ(price(), c.price) << where;
  }
  // A value outside the four lines: empty texts, the first price, the attack-rate tab selected.
  panel->init(static_cast<UpgradeTypes>(9));
  EXPECT_EQ(header(), "");
  EXPECT_EQ(value(), "");
  EXPECT_EQ(price(), "3");
  EXPECT_EQ(selectedTabs(), "TabFireRate");
}

TEST_F(UpgradesPanelTest, BuyingWithExactlyThePriceLeavesNothingAndOneCoinShortBuysNothing) {
  // The price at turret level 2 is 300, which the balance matches exactly.
  upgrades().turretLevel = 2;
  numCoins() = 300;
  panel->init(UpgradeTypes::UPGRADES_TURRET);
  EXPECT_TRUE(buyEnabled());
  panel->buyUpgrade();
  EXPECT_EQ(upgrades().turretLevel, 3);
  EXPECT_EQ(numCoins(), 0);
  EXPECT_EQ(value(), "Level: 3");
  EXPECT_EQ(price(), "600");
  EXPECT_EQ(saved().characterUpgrades.turretLevel, 3);

  numCoins() = 599;
  panel->init(UpgradeTypes::UPGRADES_TURRET);
  EXPECT_FALSE(buyEnabled());
  // Called directly and not through the button, so the purchase has to check the balance itself:
  // 599 coins do not pay 600.
  panel->buyUpgrade();
  EXPECT_EQ(upgrades().turretLevel, 3);
  EXPECT_EQ(numCoins(), 599);
}

TEST_F(UpgradesPanelTest, EveryLineSavesItsOwnFieldAndTheCoinLineLogsItsLevel) {
  // Enough for all five purchases, which cost 162 together.
  numCoins() = 1000;
  panel->showUpgradeAtkSpeed();
  panel->buyUpgrade();
  panel->showUpgradeAtkDamage();
  panel->buyUpgrade();
  panel->buyUpgrade();
  panel->showUpgradeTurret();
  panel->buyUpgrade();
  panel->showUpgradeCoins();
  panel->buyUpgrade();
  const CharacterUpgrades expected{1, 1, 2, 1};  // attackRate, turretLevel, attackDamage, coins
  EXPECT_EQ(upgrades(), expected);
  // In the order rate, damage, damage, turret, coins. The second damage level still costs 3, as
  // the price first rises at level 2.
  EXPECT_EQ(numCoins(), 1000 - 3 - 3 - 3 - 150 - 3);
  EXPECT_EQ(saved().characterUpgrades, expected);
  EXPECT_EQ(saved().profileData.numCoins, numCoins());
  // The coin line is bought last so that its new level, 1, is the last line of the log.
  EXPECT_EQ(rt.log().lines().back(), "1");
}

TEST_F(UpgradesPanelTest, TheCheapestPriceIsTheLowestOfTheFourLines) {
  EXPECT_EQ(UpgradesPanel::cheapestPrice(), 3);  // a new profile
  upgrades() = {8, 0, 8, 8};                     // attackRate, turretLevel, attackDamage, coins
  // Three lines at level 8 cost 31 each and the turret costs 150, so the lowest is 31.
  EXPECT_EQ(UpgradesPanel::cheapestPrice(), 31);
  upgrades() = {40, 1, 40, 40};
  // At level 40 the percentage lines cost more than the 225 they reach at level 30, so the
  // turret's 150 is now the lowest.
  EXPECT_EQ(UpgradesPanel::cheapestPrice(), 150);
}

TEST_F(UpgradesPanelTest, ALevelAtTheLargestIntStaysThere) {
  upgrades().coins = INT_MAX;
  // As many coins as an int can hold, so that a short balance is not what keeps the level in
  // place. One more level would overflow the int.
  numCoins() = INT_MAX;
  panel->showUpgradeCoins();
  panel->buyUpgrade();
  EXPECT_EQ(upgrades().coins, INT_MAX);
}

TEST_F(UpgradesPanelTest, SlidesInFromBelowAndOutAgainThenDeactivates) {
  EXPECT_FALSE(panel->gameObject().activeSelf());
  panel->show();
  // Read before any frame has run: show itself puts the panel at its hidden place, 50 below its
  // own height.
  const float hiddenY = rect->anchoredPosition.y;
  EXPECT_FLOAT_EQ(hiddenY, -(rect->sizeDelta.y + 50));
  EXPECT_EQ(rect->anchoredPosition.x, openPos.x);
  rt.tick(kFrame);
  // The slide in moves 1000 units a second, about 16.7 in this frame. The slide out below moves at
  // 2000, about 33.3 a frame.
  EXPECT_NEAR(rect->anchoredPosition.y, hiddenY + 1000 * kFrame, 1e-3f);
  runFor(1);
  EXPECT_EQ(rect->anchoredPosition, openPos);
  EXPECT_TRUE(panel->gameObject().activeSelf());

  panel->hide();
  rt.tick(kFrame);
  EXPECT_NEAR(rect->anchoredPosition.y, openPos.y - 2000 * kFrame, 1e-3f);
  runFor(0.9f);
  // After 55 frames, about 0.92 s, the panel has reached its hidden place but is still active,
  // because deactivation waits for the full second and not for arrival.
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, hiddenY);
  EXPECT_TRUE(panel->gameObject().activeSelf());  // until the slide's second is over
  runFor(0.15f);
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(UpgradesPanelTest, ShowDuringASlideOutSlidesInAgainWithoutDeactivating) {
  panel->show();
  runFor(1.1f);
  panel->hide();
  runFor(0.2f);
  panel->show();
  // The new slide starts from the hidden place, not from where the interrupted one had got to.
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -(rect->sizeDelta.y + 50));
  // Runs to 1.3 s after hide, past the second at which the interrupted slide would have
  // deactivated the panel.
  runFor(1.1f);
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_EQ(rect->anchoredPosition, openPos);
}

TEST_F(UpgradesPanelTest, ReopeningAfterTheTurretLineSelectsOnlyTheAttackRateTab) {
  panel->show();
  panel->showUpgradeTurret();
  EXPECT_EQ(selectedTabs(), "TabTurret");
  panel->hide();
  runFor(1.1f);
  panel->show();
  // show goes back to the attack-rate line whatever was selected before, and the turret tab must
  // lose its selected look.
  EXPECT_EQ(selectedTabs(), "TabFireRate");
  EXPECT_EQ(header(), "Attack Rate");
}

TEST_F(UpgradesPanelTest, ItsButtonsSelectBuyAndCloseAndASecondSetupWiresNothingTwice) {
  panel->setup();  // a retry
  numCoins() = 1000;
  panel->show();
  panel->tabUpgTurret->button->click();
  EXPECT_EQ(header(), "Turret");
  EXPECT_EQ(selectedTabs(), "TabTurret");
  panel->upgradeBtn->button->click();
  // Had the second setup wired the button twice, one click would buy two levels at 150 each and
  // leave 700 coins.
  EXPECT_EQ(upgrades().turretLevel, 1);
  EXPECT_EQ(numCoins(), 850);
  panel->tabUpgCoins->button->click();
  EXPECT_EQ(header(), "Coin Rewards");

  // Greyed, the buy button takes no taps.
  numCoins() = 2;
  // The balance was changed behind the panel's back, so the line is selected again to have the
  // button greyed.
  panel->showUpgradeCoins();
  EXPECT_FALSE(panel->upgradeBtn->button->isInteractable());
  const int taps = TapSound::requested();
  panel->upgradeBtn->button->click();
  // The click is stopped at the button and buyUpgrade does not run, so no sound is asked for,
  // unlike a direct call.
  EXPECT_EQ(TapSound::requested(), taps);

  panel->closeBtn->click();
  runFor(1.1f);
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(UpgradesPanelTest, SetupClosesAtOnceAndKeepsTheFirstPositions) {
  panel->show();
  // Stops the slide partway, about 300 units up, so that a position taken by the next setup would
  // differ from the open one.
  runFor(0.3f);
  panel->gameObject().transform();  // mid-slide
  panel->setup();
  // No frame has run since setup, so the panel closes without a slide out.
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_FALSE(panel->overlay->activeSelf());
  panel->show();
  runFor(1.1f);
  EXPECT_EQ(rect->anchoredPosition, openPos);  // the open position was taken by the first setup only
}

}  // namespace
