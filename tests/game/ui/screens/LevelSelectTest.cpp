/*
 * Runs the real level select scene from saved progress and checks which level it chooses, how far
 * the grid scrolls and how a level is started. Most tests begin with openWith, which writes the
 * progress, opens the scene and runs one frame. They then act through toggles, buttons or the
 * manager's methods and read the result from the manager, the GameManager statics and the recorded
 * sound requests. Loading a level takes several frames, so the number of ticks between an action
 * and its check is part of what is tested.
 */
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "core/LEVELS.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/screens/ScreensFixture.h"
#include "ui/level/LevelStar.h"
#include "ui/level/LevelStars.h"
#include "ui/screens/LevelButton.h"
#include "ui/screens/LevelSelectManager.h"
#include "ui/screens/LoadingScreen.h"
#include "ui/screens/OptionsScreen.h"
#include "ui/screens/ProfileBox.h"

namespace {

class LevelSelectTest : public ScreensFixture {
 protected:
  // The level select of a player who has completed levels 1 to `completed`, after its first frame.
  LevelSelectManager& openWith(int completed) {
    // The progress must be written before the scene opens, since the opening choice and scroll
    // position come from it. A test that calls this in a loop gets a new manager each time, and
    // references from the earlier round must not be used again.
    writeProgress(completed);
    EXPECT_TRUE(open("LevelSelect"));
    tick();
    manager = rt->findFirst<LevelSelectManager>();
    return *manager;
  }
  LevelButton& button(int number) {
    return *rt->find("LevelButton" + std::to_string(number), true)->getComponent<LevelButton>();
  }
  std::string chosen() const {
    return manager->currentLevelButton ? manager->currentLevelButton->gameObject().name() : "none";
  }
  // Adds up the isActive flags of the stars below this button, so the result is the number lit,
  // independent of the button's own numStars.
  static int litStars(const LevelButton& b) {
    int lit = 0;
    for (const LevelStar* star : b.levelStars->gameObject().getComponentsInChildren<LevelStar>()) lit += star->isActive;
    return lit;
  }
  float scrolled() const { return manager->scrollingTransform->anchoredPosition.y; }

  LevelSelectManager* manager = nullptr;
};

TEST_F(LevelSelectTest, OpensOnTheLevelAfterTheLastCompletedScrolledToIt) {
  // With 20 levels completed the choice is level 21, index 20, in row 20 / 3 = 6, and 6 * 300
  // gives 1800. With 46 completed there is no level 47 to move on to, so the choice stays on 46.
  const struct {
    int completed;
    const char* chosen;
    float y;
  } cases[] = {{0, "LevelButton1", 0}, {5, "LevelButton6", 0}, {20, "LevelButton21", 1800}, {46, "LevelButton46", 4200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.completed);
    openWith(c.completed);
    // The extra frames give the scroll view time to move the grid, so a position that holds for
    // the first frame only would fail below.
    tick(5);
    EXPECT_EQ(chosen(), c.chosen);
    EXPECT_TRUE(manager->currentLevelButton->btnToggle->isOn);
    EXPECT_FLOAT_EQ(scrolled(), c.y) << "and the scroll view keeps it";
    EXPECT_EQ(count(MenuAudio::Request::TAP), 0) << "the automatic choice is silent";
    EXPECT_EQ(GameManager::GAME_STATE, GameStates::LEVEL_SELECT);
    // Every button shows its number and its stars; every level is open.
    for (int n : {1, 5, 46}) {
      EXPECT_EQ(button(n).levelText->getComponent<engine::Text>()->text, std::to_string(n));
      // The saved progress gives two stars to a completed level: with 5 completed, buttons 1 and 5
      // show two and button 46 shows none.
      EXPECT_EQ(button(n).numStars, n <= c.completed ? 2 : 0);
      EXPECT_EQ(litStars(button(n)), n <= c.completed ? 2 : 0);
      EXPECT_TRUE(button(n).isUnlocked);
    }
  }
  // The table is indexed from zero but nextLevelIndex counts from one: entry 4 is level 5, and its
  // next level is 6.
  EXPECT_EQ(LEVELS::LEVELS_DATA[4]->nextLevelIndex, 6);
}

TEST_F(LevelSelectTest, TheGridScrollsByWholeRowsFromTheFifthRowOn) {
  // Opening scrolls to the row of the level after the last one completed: nothing before index 12,
  // then one 300-unit row every three levels, the last rows held in view from index 42 on.
  const struct {
    int completed;
    float y;
  } cases[] = {{11, 0},     {12, 1200},  {14, 1200},  {15, 1500},  {17, 1500},  {18, 1800},
               {38, 3600},  {39, 3900},  {41, 3900},  {42, 4200},  {43, 4200},  {45, 4200}};
  // The cases sit on both sides of each step: 17 / 3 = 5 gives 1500 and 18 / 3 = 6 gives 1800.
  // Index 11 is in row 3 but does not scroll at all, and index 45, in row 15, would give 4500 but
  // is held at 4200.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.completed);
    openWith(c.completed);
    EXPECT_EQ(chosen(), "LevelButton" + std::to_string(c.completed + 1));
    EXPECT_FLOAT_EQ(scrolled(), c.y);
  }
}

TEST_F(LevelSelectTest, ScrollingToTheEndKeepsTheLastRowsInView) {
  openWith(46);
  tick();
  for (int i = 0; i < 20; ++i) {  // wheel notches towards the end of the grid, far past it
    rt->system<engine::Input>().scrollWheel(-3);
    tick();
  }
  EXPECT_FLOAT_EQ(scrolled(), 4200) << "the grid stops with its last two rows at the top of the view";
  const engine::Input& input = rt->system<engine::Input>();
  // Both rectangles are laid out for the same screen size, so their edges can be compared
  // directly.
  const float w = static_cast<float>(input.screenWidth()), h = static_cast<float>(input.screenHeight());
  const engine::ScreenRect view =
      engine::RectTransform::layoutOf(*rt->find("ScrollView", true), w, h).rect;
  const engine::ScreenRect last = engine::RectTransform::layoutOf(button(46).gameObject(), w, h).rect;
  // Both the lower and the upper edge have to be inside the view, so a button that is partly cut
  // off fails.
  EXPECT_GE(last.y, view.y);
  EXPECT_LE(last.top(), view.top()) << "level 46 stays visible";
}

TEST_F(LevelSelectTest, AnyLevelStartsOnceBehindTheCoverAfterAFrame) {
  openWith(1);
  // Starting a level must not wait on scaled time: at a time scale of zero, such a wait would
  // never end and L_3 would not load.
  rt->time().timeScale = 0;  // a level left while frozen
  button(3).btnToggle->setIsOn(true);  // beyond the level after the last completed
  EXPECT_EQ(chosen(), "LevelButton3");
  manager->playButton->click();
  // The second press comes before any frame has run, so the first must block it at once. Otherwise
  // there would be two covers and two requests to stop the music.
  manager->playButton->click();
  EXPECT_EQ(GameManager::GAME_STATE, GameStates::LEVEL);
  EXPECT_EQ(GameManager::levelIndex, 3);
  EXPECT_EQ(GameManager::currentLevelData->levelID, "A3");
  EXPECT_FALSE(manager->menuArea->activeSelf());
  EXPECT_EQ(count(MenuAudio::Request::STOP_MUSIC), 1);
  EXPECT_EQ(rt->findAll<LoadingScreen>().size(), 1u) << "one cover for two presses";
  button(5).btnToggle->setIsOn(true);
  EXPECT_EQ(chosen(), "LevelButton3") << "no choosing while a level starts";
  // One frame only shows the cover. The scene changes during the frames after it, so loading
  // straight from the click would fail this check.
  tick();
  EXPECT_EQ(scene(), "Scenes/LevelSelect") << "the cover is drawn first";
  tick(10);
  EXPECT_EQ(scene(), "Scenes/Levels/L_3");
}

// With music off the level select asks for its track in silence; switching music on in its options
// plays that track.
TEST_F(LevelSelectTest, MusicSwitchedOnInTheOptionsPlaysTheMenuTrack) {
  writeProgress(0);
  // The mute has to go through the save: Save runs before reset, and the scene then opens with the
  // stored flag.
  init().settingsData.musicMuted = true;
  GameManager::Save();
  reset();
  ASSERT_TRUE(open("LevelSelect"));
  tick();
  ASSERT_TRUE(AudioManager::instance);
  const engine::AudioSource& music = *AudioManager::instance->musicSource;
  EXPECT_FALSE(music.isPlaying());
  rt->findFirst<LevelSelectManager>()->optionsButton->click();
  OptionsScreen* options = rt->findFirst<OptionsScreen>();
  ASSERT_NE(options, nullptr);
  options->musicToggle->setIsOn(true);
  // The track fades in, so the volume reaches 1 only after a number of frames, and a check
  // straight after the toggle would come too early.
  tick(90);
  EXPECT_TRUE(music.isPlaying());
  ASSERT_NE(music.clip, nullptr);
  EXPECT_TRUE(music.clip->name().ends_with("/content/Music/TrackMenu.ogg")) << music.clip->name();
  EXPECT_FLOAT_EQ(music.volume, 1.0f) << "faded in";
}

TEST_F(LevelSelectTest, ALevelThisBuildLacksGivesTheScreenBack) {
  openWith(0);
  manager->gotoLevel();
  // Set after gotoLevel and before the ticks, so the start is already under way when the load
  // fails. The screen must then undo what the start did: menu area, game state and cover.
  GameManager::levelIndex = 99;  // as if the table named a level with no scene
  tick(10);
  EXPECT_EQ(scene(), "Scenes/LevelSelect");
  EXPECT_TRUE(manager->menuArea->activeSelf());
  EXPECT_EQ(GameManager::GAME_STATE, GameStates::LEVEL_SELECT);
  EXPECT_TRUE(rt->findAll<LoadingScreen>().empty()) << "the cover is gone";
  button(2).btnToggle->setIsOn(true);
  EXPECT_EQ(chosen(), "LevelButton2") << "and it takes choices again";
}

TEST_F(LevelSelectTest, ATapWhileOptionsOrProfileIsOpenChoosesNothing) {
  // Each overlay gets a freshly opened level select, so the choice is back on level 1 and button 4
  // has not been touched.
  for (bool profile : {false, true}) {
    openWith(0);
    if (profile) manager->showProfile();
    else manager->showOptions();
    EXPECT_FALSE(manager->menuArea->activeSelf()) << "the overlay hides the grid";
    button(4).btnToggle->setIsOn(true);
    EXPECT_EQ(chosen(), "LevelButton1");
    // Escape closes the overlay, not the level select.
    rt->system<engine::Input>().pressKey(engine::Key::Escape);
    tick(2);
    EXPECT_EQ(scene(), "Scenes/LevelSelect");
    EXPECT_EQ(rt->findFirst<OptionsScreen>(), nullptr);
    EXPECT_EQ(rt->findFirst<ProfileBox>(), nullptr);
    EXPECT_TRUE(manager->menuArea->activeSelf());
    // The ignored tap may have left this toggle on, so it is switched off first to make the next
    // call a real change.
    button(4).btnToggle->setIsOn(false);
    button(4).btnToggle->setIsOn(true);
    EXPECT_EQ(chosen(), "LevelButton4");
  }
}

TEST_F(LevelSelectTest, AreasChangeOnlyTheirNumberAndEscapeGoesToTheMenu) {
  openWith(0);
  manager->nextArea();
  EXPECT_EQ(manager->currentAreaID, 2);
  EXPECT_EQ(button(7).areaID, 2);
  manager->prevArea();
  // The area goes from 1 to 2 and then down through 1 to 0. The buttons take over the number, but
  // button 7 keeps the data of level "A7", so changing the area does not change which level a
  // button starts.
  manager->prevArea();
  EXPECT_EQ(manager->currentAreaID, 0) << "no lower bound";
  EXPECT_EQ(button(7).areaID, 0);
  EXPECT_EQ(button(7).levelData.levelID, "A7");
  // One tap sound for each of the three area changes, including the one that goes below 1.
  EXPECT_EQ(count(MenuAudio::Request::TAP), 3);

  rt->system<engine::Input>().pressKey(engine::Key::Escape);
  tick(2);
  EXPECT_EQ(scene(), "Scenes/ArcadeSelect");
}

}  // namespace
