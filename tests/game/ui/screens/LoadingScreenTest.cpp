/*
 * Checks the loading cover by itself: which picture it shows, its caption and hint, and how its
 * two saved counters move. Each test sets up the player data with init, creates a cover from the
 * prefab and calls the cover's own init with a kind and a flag. With the flag true, the counters
 * advance and are saved; with it false, they are only brought back into range. The tests compare
 * the live record with the stored one to tell the two apart.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ui/screens/ScreensFixture.h"
#include "ui/screens/LoadingScreen.h"

namespace {

class LoadingScreenTest : public ScreensFixture {
 protected:
  // Each call creates another cover and leaves earlier ones in place. The cover is returned before
  // its init has run, so a test can still prepare its fields.
  LoadingScreen& cover() {
    engine::GameObject* o = rt->instantiate("prefabs/UI/LoadingScreen");
    EXPECT_NE(o, nullptr) << lastLog();
    return *o->getComponent<LoadingScreen>();
  }
};

TEST_F(LoadingScreenTest, TheLevelDriversShowingsRotateThePicturesAndSaveTheCounters) {
  // This is a reference to the live record, so it follows the counter as each showing advances it,
  // while saved() gives the stored copy.
  PlayerData& data = init();
  std::vector<std::string> shown;
  for (int showing = 0; showing < 4; ++showing) {
    LoadingScreen& screen = cover();
    ASSERT_EQ(screen.screenImages.size(), 3u);
    screen.init(LoadingTypes::DEFAULT, true);
    shown.push_back(screen.bgImage->sprite);
    EXPECT_EQ(saved().TutorialsData.loadingScreenID, data.TutorialsData.loadingScreenID) << "saved each time";
  }
  // This fifth cover is never initialised. It only supplies the picture list, so it does not move
  // the counter.
  const auto& pictures = cover().screenImages;
  EXPECT_EQ(shown, (std::vector<std::string>{pictures[0], pictures[1], pictures[2], pictures[0]}));
}

TEST_F(LoadingScreenTest, CaptionPerKindAndAnEmptyHint) {
  init();
  const struct {
    LoadingTypes type;
    const char* caption;
  } cases[] = {{LoadingTypes::DEFAULT, "LOADING"},
               {LoadingTypes::LEVEL, "LOADING"},
               {LoadingTypes::TUTORIAL, "STARTING TUTORIAL"},
               {LoadingTypes::ADVERT, "ADVERT"}};
  for (const auto& c : cases) {
    LoadingScreen& screen = cover();
    // Old text is put in first, so that the empty hint below shows that init clears it.
    screen.hintTextArea->setText("old hint");
    screen.init(c.type, false);
    EXPECT_EQ(screen.loadingText->text, c.caption);
    EXPECT_EQ(screen.hintTextArea->text, "");
    // The caption's drop shadow reads the same once a frame has passed.
    rt->tick(1.0f / 60);
    const engine::Transform* shadow = screen.transform().find("LoadingTextShadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->gameObject().getComponent<engine::Text>()->text, c.caption);
  }
}

TEST_F(LoadingScreenTest, WithoutAdvancingNothingIsSavedButTheCountersStillWrap) {
  PlayerData& data = init();
  // Both counters are one past the end: 3 with three pictures and 1 with a single hint. Each wraps
  // to 0, while the 2 used further down is in range and stays.
  data.TutorialsData.loadingScreenID = 3;
  data.TutorialsData.loadingHintID = 1;
  LoadingScreen& screen = cover();
  screen.init(LoadingTypes::DEFAULT, false);
  EXPECT_EQ(data.TutorialsData.loadingScreenID, 0);
  EXPECT_EQ(data.TutorialsData.loadingHintID, 0) << "one hint";
  EXPECT_EQ(screen.bgImage->sprite, screen.screenImages[0]);
  EXPECT_EQ(saved().TutorialsData.loadingScreenID, 0) << "the first-run save, untouched";
  data.TutorialsData.loadingScreenID = 2;
  screen.init(LoadingTypes::DEFAULT, false);
  EXPECT_EQ(data.TutorialsData.loadingScreenID, 2);
  EXPECT_EQ(screen.bgImage->sprite, screen.screenImages[2]);
}

// A save from a build with more pictures names one this cover does not have, or a hand-made save
// holds counters at the int's limits: the rotation starts again, and no counter overflows.
TEST_F(LoadingScreenTest, ACounterOutOfRangeStartsTheRotationAgain) {
  // Whatever the start value, picture 0 is shown and both counters end at 1. At INT32_MAX the
  // range has to be checked before adding one, or the addition would overflow.
  const struct {
    int hint, screen;
  } cases[] = {{0, 7}, {0, -1}, {0, INT32_MAX}, {INT32_MAX, 0}, {-3, 0}, {INT32_MIN, INT32_MIN}};
  for (const auto& c : cases) {
    PlayerData& data = init();
    data.TutorialsData.loadingHintID = c.hint;
    data.TutorialsData.loadingScreenID = c.screen;
    LoadingScreen& screen = cover();
    screen.init(LoadingTypes::DEFAULT, true);
    EXPECT_EQ(screen.bgImage->sprite, screen.screenImages[0]) << c.hint << " " << c.screen;
    EXPECT_EQ(data.TutorialsData.loadingScreenID, 1) << c.hint << " " << c.screen;
    EXPECT_EQ(data.TutorialsData.loadingHintID, 1) << c.hint << " " << c.screen;
    // The level select advances the hint itself, once its cover has wrapped the counters.
    open("LevelSelect");
    EXPECT_EQ(data.TutorialsData.loadingHintID, 0) << c.hint << " " << c.screen;
    // The first opening started from the 1 that the cover above had left. Putting the raw value
    // back makes the level select deal with it, and it has to reach 0 from there too.
    data.TutorialsData.loadingHintID = c.hint;
    open("LevelSelect");
    EXPECT_EQ(data.TutorialsData.loadingHintID, 0) << c.hint << " " << c.screen;
    // The next case needs a fresh start. The references to the record and the cover belong to the
    // state being reset, so they must not be used after this.
    reset();
  }
}

}  // namespace
