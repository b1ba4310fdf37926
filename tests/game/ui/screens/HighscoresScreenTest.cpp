/*
 * Opens the leaderboard from its real prefab and checks what its rows, tabs and waiting cover
 * show. The fixture's constructor puts the screen over a placeholder object. A test then hands
 * four lists to initLists and ticks once before it reads the rows, because the lists are displayed
 * on the following frame. Tabs are pressed through their buttons and rows are found by object
 * name, so the names in the prefab matter here. The number format is checked on its own, with no
 * screen open.
 */
#include <gtest/gtest.h>

#include "core/GAMERULES.h"
#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ui/screens/ScreensFixture.h"
#include "ui/screens/HighscoresScreen.h"
#include "ui/screens/HighscoresUserItem.h"

namespace {

// The leaderboard template opened over a stand-in interface, as a provider would open it.
class HighscoresScreenTest : public ScreensFixture {
 protected:
  HighscoresScreenTest() {
    init();
    covered = &rt->createObject("CoveredUI");
    screen = rt->instantiate("prefabs/UI/HighscoresScreen")->getComponent<HighscoresScreen>();
    screen->init(covered);
  }
  // Positions count from 1 and the name carries the same number, so a row can be told from its
  // text alone: entry 10 is "p10" with the result 10.5 * 10 = 105.
  static std::vector<HighscoresUser> entries(int count, const std::string& name = "p") {
    std::vector<HighscoresUser> out;
    for (int i = 1; i <= count; ++i) {
      HighscoresUser u;
      u.playerPosition = i;
      u.playerName = name + std::to_string(i);
      u.playerResult = 10.5f * static_cast<float>(i);
      u.playerGUID = "guid-" + std::to_string(i);
      out.push_back(u);
    }
    return out;
  }
  HighscoresUserItem& row(int n) {
    return *rt->find("HighscoresUserItem" + std::to_string(n), true)->getComponent<HighscoresUserItem>();
  }
  std::string name(int n) { return row(n).nameText->text; }
  engine::Color tint(const engine::Ref<engine::Button>& tab) { return tab->gameObject().getComponent<engine::UiImage>()->color; }
  bool covering() { return screen->loadingScreen->activeSelf(); }

  engine::GameObject* covered = nullptr;
  HighscoresScreen* screen = nullptr;
};

TEST_F(HighscoresScreenTest, WaitsUntilTheListsArriveThenShowsAllOnTheNextFrame) {
  EXPECT_FALSE(covered->activeSelf());
  EXPECT_EQ(screen->topText->text, "LEADERBOARD");
  EXPECT_TRUE(covering());
  screen->showError();
  tick();
  EXPECT_FALSE(screen->timeButtons->activeSelf()) << "a failed fetch keeps it waiting";
  screen->initLists(entries(10), entries(3, "m"), {}, entries(1, "d"));
  EXPECT_EQ(name(1), "") << "not before the next frame";
  tick();
  EXPECT_TRUE(screen->timeButtons->activeSelf());
  EXPECT_FALSE(covering());
  // A row joins the position, a dot and the name in capitals, and a whole result is printed
  // without a decimal point.
  EXPECT_EQ(name(10), "10.P10");
  EXPECT_EQ(row(10).resultText->text, "105");
  EXPECT_EQ(row(10).nameTextShadow->text, "10.P10");

  // Later lists change nothing until a tab is pressed.
  screen->initLists(entries(2, "x"), {}, {}, {});
  tick();
  EXPECT_EQ(name(1), "1.P1");
}

TEST_F(HighscoresScreenTest, TabsTintTheCurrentOneAndAShorterListBlanksTheRest) {
  screen->initLists(entries(10), entries(3, "ann"), {}, {});
  tick();
  screen->monthBtn->click();
  EXPECT_EQ(screen->currentType(), ListTypes::MONTH);
  EXPECT_EQ(tint(screen->monthBtn), HighscoresScreen::kCurrentTabTint);
  for (auto* tab : {&screen->allBtn, &screen->weekBtn, &screen->dayBtn}) EXPECT_EQ(tint(*tab), HighscoresScreen::kTabTint);
  EXPECT_EQ(name(3), "3.ANN3");
  // These rows still held "4.P4" to "10.P10" from the longer list, so filling only as many rows as
  // there are entries would leave old names on display.
  for (int n = 4; n <= 10; ++n) {
    EXPECT_EQ(name(n), "") << n;
    EXPECT_EQ(row(n).resultText->text, "") << n;
  }
  screen->weekBtn->click();
  EXPECT_TRUE(covering());
  // An empty list brings the waiting cover back with another text, so its visibility alone does
  // not mean that a fetch is still running.
  EXPECT_EQ(screen->loadingScreen->getComponentInChildren<engine::Text>(true)->text, "NO RESULTS");
  EXPECT_EQ(name(1), "");
  screen->allBtn->click();
  EXPECT_FALSE(covering()) << "the tabs stay usable";
}

TEST_F(HighscoresScreenTest, ThePlayersOwnRowIsInThePlayerColour) {
  auto list = entries(3);
  // The player's row is recognised by GUID: entry 2 keeps the name "p2" and changes colour only
  // because of this line.
  list[1].playerGUID = GameManager::playerData->profileData.playerGUID;
  list[2].playerName = "Ann";
  screen->initLists(list, {}, {}, {});
  tick();
  EXPECT_EQ(row(2).nameText->color, GAMERULES::COLOR_HIGHSCORES_PLAYER);
  EXPECT_EQ(row(2).resultText->color, GAMERULES::COLOR_HIGHSCORES_PLAYER);
  EXPECT_EQ(row(1).nameText->color, GAMERULES::COLOR_HIGHSCORES_DEFAULT);
  EXPECT_EQ(name(3), "3.ANN");
  // The exit button has to put the time scale back to 1, or the uncovered interface would stay
  // frozen.
  rt->time().timeScale = 0;
  screen->exitBtn->click();
  EXPECT_TRUE(covered->activeSelf());
  EXPECT_EQ(rt->time().timeScale, 1);
}

TEST(HighscoresUserItem, ResultsInTheGeneralNumberFormat) {
  // Seven significant digits are kept: 1234567 just fits and prints in full, while 12345678 has
  // eight and is rounded to 1.234568E+07.
  const struct {
    float value;
    const char* text;
  } cases[] = {{3, "3"}, {12.5f, "12.5"}, {0.1f, "0.1"}, {1234567, "1234567"}, {12345678, "1.234568E+07"}, {-2.25f, "-2.25"}};
  for (const auto& c : cases) EXPECT_EQ(HighscoresUserItem::formatResult(c.value), c.text);
}

}  // namespace
