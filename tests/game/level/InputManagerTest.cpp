/*
 * Feeds simulated touches and key presses into a running level and checks the shots, the doAttack
 * flag and the time scale that come out. Input is queued first and takes effect in the next tick,
 * so the tests alternate between the two. Shots are counted as Bullet objects present in the
 * scene, which holds because the tests end long before a shell could reach the distant enemy.
 * Tapping and holding are separate modes, chosen when the level is opened.
 */
#include <gtest/gtest.h>

#include "combat/HealthBar.h"
#include "game/level/LevelFixture.h"
#include "level/TutorialText.h"
#include "ui/level/FPSDisplay.h"
#include "ui/level/UI_game.h"

namespace {

class PlayerInput : public LevelFixture {
 protected:
  // The order matters: open() sets up the game manager, start() hands the driver the player added
  // before it, and shots are refused until untilReady() returns. The enemy stands 60 units away,
  // over two seconds of shell flight, so no hit disturbs the shell count.
  void openLevel(bool holdToFire) {
    open(holdToFire);
    addPlayer();
    addTank({0, 0, 60}, true, 100);
    start();
    untilReady();
  }
  // Heights grow upwards: 0 is the bottom edge of the screen and 1 the top, so 0.96 lies in the
  // top strip.
  engine::Vec2 at(float heightShare) {
    return {input().screenWidth() * 0.5f, input().screenHeight() * heightShare};
  }
  size_t shots() { return shells().size(); }
};

// A touch script: per frame, the fingers that begin (at a height share of the screen) and end.
struct Step {
  std::vector<std::pair<int, float>> begin;
  std::vector<int> end;
};

struct TapCase {
  // Becomes part of the generated test name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::vector<Step> frames;
  size_t shots;
};
// GoogleTest finds this by argument-dependent lookup; without it a failure would show the struct
// as raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class TapToFire : public PlayerInput, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapToFire, FiresOncePerFrameInWhichATouchBeginsBelowTheTopStrip) {
  openLevel(false);
  for (const Step& step : GetParam().frames) {
    for (auto [finger, height] : step.begin) input().beginTouch(finger, at(height));
    // Touches end at mid-screen wherever they began, so the strip cases also show that lifting a
    // finger inside the fire area does not fire.
    for (int finger : step.end) input().endTouch(finger, at(0.5f));
    tick();
  }
  // A few idle frames would reveal a late shot and let the ended touches disappear.
  tick(3);
  EXPECT_EQ(shots(), GetParam().shots);
  EXPECT_FALSE(manager->doAttack);
}

// In TapsInConsecutiveFramesFireTwice finger 2 lands in the frame in which finger 1 lifts, so the
// overlap must not swallow the second shot.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapToFire,
    ::testing::Values(TapCase{"OneTap", {{{{1, 0.5f}}, {}}, {{}, {1}}}, 1},
                      TapCase{"ARestingFingerFiresOnce", {{{{1, 0.5f}}, {}}, {}, {}, {}, {}, {{}, {1}}}, 1},
                      TapCase{"TwoFingersInOneFrameFireOnce", {{{{1, 0.5f}, {2, 0.3f}}, {}}, {{}, {1, 2}}}, 1},
                      TapCase{"TapsInConsecutiveFramesFireTwice", {{{{1, 0.5f}}, {}}, {{{2, 0.5f}}, {1}}, {{}, {2}}}, 2},
                      TapCase{"TopStripNeverFires", {{{{1, 0.96f}}, {}}, {{}, {1}}}, 0},
                      TapCase{"JustBelowTheStripFires", {{{{1, 0.94f}}, {}}, {{}, {1}}}, 1},
                      // 0.95 of the screen's height is the strip's lower edge, and the edge is in the strip.
                      TapCase{"TheStripEdgeNeverFires", {{{{1, 0.95f}}, {}}, {{}, {1}}}, 0}),
    [](const ::testing::TestParamInfo<TapCase>& c) { return std::string(c.param.name); });

struct HoldCase {
  const char* name;
  float frameTime;
  std::vector<int> shotFrames;  // a shot at once, then one whenever 0.15 s have gathered
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class HoldToFire : public PlayerInput, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldToFire, FiresAtOnceThenOncePerIntervalRoundedUpToWholeFrames) {
  openLevel(true);
  input().beginTouch(1, at(0.5f));
  std::vector<int> shotFrames;
  // Runs up to and including the frame of the last expected shot, for example 13 frames for {0, 4,
  // 8, 12}.
  const int frames = GetParam().shotFrames.back() + 1;
  for (int frame = 0; frame < frames; ++frame) {
    const size_t before = shots();
    tick(1, GetParam().frameTime);
    if (shots() > before) shotFrames.push_back(frame);
    EXPECT_TRUE(manager->doAttack);
  }
  EXPECT_EQ(shotFrames, GetParam().shotFrames);
}

// At 90 Hz, 0.15 s is 13.5 frames, rounded up to 14. The next shot is due at 28, not 27, so the
// time left over from one interval is not carried into the next.
INSTANTIATE_TEST_SUITE_P(
    FrameRates, HoldToFire,
    ::testing::Values(HoldCase{"At25Hz", 0.04f, {0, 4, 8, 12}},             // 0.16 s between shots
                      HoldCase{"At60Hz", 1.0f / 60, {0, 9, 18, 27}},         // 0.15 s
                      HoldCase{"At90Hz", 1.0f / 90, {0, 14, 28, 42}},        // 0.1556 s
                      HoldCase{"At120Hz", 1.0f / 120, {0, 18, 36, 54}}),     // 0.15 s
    [](const ::testing::TestParamInfo<HoldCase>& c) { return std::string(c.param.name); });

TEST_F(PlayerInput, LiftingTheFingerStopsHeldFireInTheFrameNoTouchRemains) {
  openLevel(true);
  input().beginTouch(1, at(0.5f));
  tick();
  input().endTouch(1, at(0.5f));
  tick();
  EXPECT_TRUE(manager->doAttack) << "a touch in its ended phase still counts";
  tick();
  EXPECT_FALSE(manager->doAttack);
  input().beginTouch(2, at(0.96f));
  tick();
  EXPECT_FALSE(manager->doAttack) << "the top strip is not the fire area";
  // The finger was down for about 0.03 s, well under the 0.15 s interval, so the shot fired at
  // once is the sole one.
  EXPECT_EQ(shots(), 1u);
}

TEST_F(PlayerInput, NoTouchActsAfterTheEndUntilARetry) {
  openLevel(false);
  manager->gameOver(false, false);
  input().beginTouch(1, at(0.5f));
  tick();
  input().endTouch(1, at(0.5f));
  tick();
  EXPECT_EQ(shots(), 0u);
  // Outlasts the 0.4 s lock after the end, during which retry() is ignored.
  runFor(0.5f);
  manager->retry();
  untilReady();
  input().beginTouch(2, at(0.5f));
  tick();
  EXPECT_EQ(shots(), 1u);
}

TEST_F(PlayerInput, SpaceFreezesTheLevelAndHidesWhatIsDrawnOverIt) {
  open();
  addPlayer();
  PlayerCharacter& enemy = addTank({0, 0, 30}, true);
  engine::GameObject& tutorial = rt.createObject("Tutorial");
  tutorial.addComponent<TutorialText>();
  engine::GameObject& hud = rt.createObject("HUD");
  auto& fps = rt.createObject("FPS").addComponent<FPSDisplay>();
  start();
  // Assigned after start(), because start() is what creates the manager.
  manager->UI_game = &hud.addComponent<UI_game>();
  input().pressKey(engine::Key::Space);
  tick();
  EXPECT_EQ(rt.time().timeScale, 0);
  EXPECT_FALSE(enemy.healthBar->gameObject().activeSelf());
  EXPECT_FALSE(tutorial.activeSelf());
  EXPECT_FALSE(hud.activeSelf());
  EXPECT_FALSE(fps.gameObject().activeSelf());
}

TEST_F(PlayerInput, LeftAltReloadsTheLevelAtNormalSpeed) {
  openLevel(false);
  input().pressKey(engine::Key::Space);
  tick();
  // Without a frozen level first, the final time scale check would prove nothing.
  ASSERT_EQ(rt.time().timeScale, 0);
  input().pressKey(engine::Key::LeftAlt);
  tick();
  EXPECT_EQ(rt.activeScenePath(), "Scenes/Levels/L_12");
  // The driver was added in code and the scene file has none, so its absence shows a real reload;
  // the manager pointer must not be used from here on.
  EXPECT_EQ(rt.findFirst<LevelManager>(), nullptr) << "the scene was loaded again from its file";
  EXPECT_EQ(rt.time().timeScale, 1) << "a frozen level comes back running";
}

}  // namespace
