/*
 * Puts the HUD into the state that follows a won or lost run and checks what the player then sees:
 * objective rows, completion marks, lit stars and the defeat buttons. Tests of rows and marks
 * share one helper that stores the star count, starts a game, ends it as won and only then sets
 * the screen up. The order matters, because the marks shown follow the stored stars while the pop
 * animation follows the list of new objectives. Animations are stepped frame by frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiImage.h"
#include "game/ui/level/InterfaceFixture.h"
#include "ui/level/DefeatScreen.h"
#include "ui/level/LevelStar.h"
#include "ui/level/LevelStars.h"
#include "ui/level/VictoryScreen.h"

namespace {

class EndScreens : public InterfaceFixture {
 protected:
  VictoryScreen& victory() { return *hud->victoryScreen; }
  std::string mark(int row) { return "VictoryScreen/Panel/Quest" + std::to_string(row) + "/Complete"; }
  std::vector<bool> marksShown() { return {shown(mark(1)), shown(mark(2)), shown(mark(3))}; }
  float markScale(int row) { return child(mark(row)).transform().localScale().x; }
  // The level's stored stars after the run, as the level driver leaves them before setup.
  void showVictory(int storedStars, std::vector<int> newObjectives) {
    GameManager::currentLevelProgress->numStars = storedStars;
    hud->initGame();
    hud->initGameOver(true);
    // The run took 1.5 s. The limit 2 ends up on the third row and the limit 3 on the second.
    // newObjectives counts from 0, so {1} means the second row.
    victory().setup(1.5f, 2, 3, newObjectives);
  }
};

TEST_F(EndScreens, RowsShowTheirWordingCoinsAndTheTwoStarTimeOnTheSecondRow) {
  showVictory(3, {});
  EXPECT_EQ(textOf("VictoryScreen/Panel/Quest1/Objective"), "Beat the level");
  EXPECT_EQ(textOf("VictoryScreen/Panel/Quest2/Objective"), "Finish under 00:03");
  EXPECT_EQ(textOf("VictoryScreen/Panel/Quest3/Objective"), "Finish under 00:02");
  EXPECT_EQ(textOf("VictoryScreen/Panel/Quest1/CoinReward"), "5");
  EXPECT_EQ(textOf("VictoryScreen/Panel/Quest2/CoinReward"), "2");
  EXPECT_EQ(textOf("VictoryScreen/Panel/Quest3/CoinRewardShadow"), "3");
  EXPECT_EQ(child("VictoryScreen/Panel/Quest2/Icon").getComponent<engine::UiImage>()->sprite, "Sprites/UI/clock");
  EXPECT_TRUE(logged("2, 3, 1.5"));
}

TEST_F(EndScreens, MarksOfNewObjectivesPopAfterFourTenthsOfASecond) {
  struct Case {
    const char* name;
    int stars;
    std::vector<int> newObjectives;
    std::vector<bool> marks;
    std::vector<bool> pops;
  } cases[] = {
      {"first completion over the two-star time", 1, {0}, {true, false, false}, {true, false, false}},
      {"first completion under the three-star time", 3, {0, 1, 2}, {true, true, true}, {true, true, true}},
      {"a replay of a three-star level", 3, {}, {true, true, true}, {false, false, false}},
      {"duplicates add nothing", 2, {1, 1}, {true, true, false}, {false, true, false}},
  };
  // The cases share one HUD, so each must end with its marks back at scale 1 for the next one to
  // start from.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showVictory(c.stars, c.newObjectives);
    EXPECT_EQ(marksShown(), c.marks);
    tick(23);  // 0.383 s: not yet
    for (int row = 1; row <= 3; ++row) EXPECT_FLOAT_EQ(markScale(row), 1);
    // 33 frames make 0.55 s, which is 0.15 s into the growth: a popping mark is over 1.05 by then
    // and the others still stand at 1.
    tick(10);  // the pop began at 0.4 s and grows for 0.2 s
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(markScale(row) > 1.05f, c.pops[row - 1]) << row;
    // 73 frames make 1.217 s, past the end of the pop at 0.4 + 0.2 + 0.4 = 1.0 s.
    tick(40);  // and shrinks back in 0.4 s
    for (int row = 1; row <= 3; ++row) EXPECT_NEAR(markScale(row), 1, 1e-4f);
  }
}

TEST_F(EndScreens, StarsLightByCount) {
  LevelStars& stars = *victory().levelStars;
  struct Case {
    int count;
    std::vector<bool> lit;
  } cases[] = {{0, {false, false, false}}, {-2, {false, false, false}}, {2, {true, true, false}}, {5, {true, true, true}}};
  for (const Case& c : cases) {
    // Lighting all three first means that a count of 0 has to switch stars off, not just leave
    // them dark. Counts outside 0 to 3 act as the nearest end: -2 lights none and 5 lights three.
    stars.init(3);
    stars.init(c.count);
    std::vector<bool> lit, glows;
    for (int i = 1; i <= 3; ++i) {
      const std::string star = "VictoryScreen/Panel/Stars/Padding/star" + std::to_string(i);
      lit.push_back(child(star).getComponent<LevelStar>()->isActive);
      EXPECT_EQ(child(star + "/Lit").activeSelf(), lit.back());
      EXPECT_EQ(child(star + "/Glow").activeSelf(), lit.back());
    }
    EXPECT_EQ(lit, c.lit) << c.count;
  }
  // A star without a glow lights all the same.
  LevelStar bare;
  bare.setActive();
  EXPECT_TRUE(bare.isActive);
}

TEST_F(EndScreens, TheDefeatScreenShowsItsCampaignVariant) {
  DefeatScreen& defeat = *hud->defeatScreen;
  hud->initGame();
  hud->initGameOver(false);
  defeat.setup(false);
  EXPECT_TRUE(shown("DefeatScreen/Panel/levelSelectBtn"));
  EXPECT_TRUE(shown("DefeatScreen/Panel/Hint"));
  EXPECT_TRUE(shown("DefeatScreen/Panel/retryBtn"));
  // This second setup works on the same screen, so it has to take away what the first one showed.
  defeat.setup(true);
  EXPECT_FALSE(shown("DefeatScreen/Panel/levelSelectBtn"));
  EXPECT_FALSE(shown("DefeatScreen/Panel/Hint"));
  EXPECT_TRUE(shown("DefeatScreen/Panel/retryBtn"));
}

}  // namespace
