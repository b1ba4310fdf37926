/*
 * Plays whole levels headless and checks the loop a player goes through: shoot, win or lose, read
 * the end screen, then retry or move on. Most tests run inside this process through a session,
 * which lets them stop at a given game time, take a snapshot of the interface, aim a tap at a
 * button in it and carry on from there. The last test does the same through the game's command
 * line. Times are game time counted from the start of the session, so later taps need later times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "combat/Bullet.h"
#include "combat/PlayerCharacter.h"
#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/input/InputScript.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UiTree.h"
#include "game/HeadlessSession.h"
#include "autoplay/LevelAutoplay.h"
#include "level/LevelManager.h"
#include "ui/level/LevelStars.h"
#include "ui/level/StarLanding.h"
#include "ui/level/UI_game.h"
#include "ui/level/VictoryScreen.h"
#include "support/GameProcess.h"
#include "support/FixedDay.h"
#include "support/TempDir.h"

namespace {

const std::string kContent = KESTRAVA_SOURCE_DIR "/content";

// The interface of a headless run, by path.
struct Interface {
  // A snapshot that does not follow the game: take a new one after each stretch of play.
  nlohmann::json tree;
  explicit Interface(engine::Runtime& rt) : tree(engine::UiTree::dump(rt)) {}
  // For a tree printed by a separate process: the caller fills in tree before asking for elements.
  explicit Interface(std::nullptr_t) {}
  // Matches the full path, "GameUI" included. The pointer goes into tree, so it lasts only as long
  // as this object keeps that tree.
  const nlohmann::json* find(const std::string& path) const {
    for (const auto& e : tree["elements"])
      if (e["path"] == path) return &e;
    return nullptr;
  }
  bool shown(const std::string& path) const { return find(path) != nullptr; }
  bool takesTap(const std::string& path) const { return find(path) && (*find(path))["interactable"] == true; }
  // The centre of an element in window pixels, origin top-left.
  engine::ScriptedEvent tapOn(const std::string& path, float time) const {
    // The element must be in the snapshot, as the result of find() is used here without a check. A
    // rect of {100, 200, 80, 40} gives {140, 220}.
    const auto& r = (*find(path))["rect"];
    engine::ScriptedEvent tap;
    tap.time = time;
    tap.position = {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2};
    return tap;
  }
};

// A level played headless, with taps added as the run goes.
struct LevelRun {
  // Must stay above session: members are built in this order and destroyed in reverse, so the
  // folder exists before the session uses it and outlives it.
  TempDir dir;
  HeadlessSession session{kContent, dir.path().string()};

  explicit LevelRun(const std::string& scene) {
    fixTheDay(session.runtime());
    EXPECT_TRUE(session.loadScene(scene));
  }
  LevelManager& manager() { return *session.runtime().findFirst<LevelManager>(); }
  Interface ui() { return Interface(session.runtime()); }
  void play(engine::InputScript input, float until) {
    session.setInput(std::move(input));
    // until is a point in game time and not a length: 2.0 followed by 2.3 plays 0.3 s more. The
    // condition never holds, so nothing ends the run early.
    session.runUntil(until, [] { return false; });
  }
};

TEST(LevelLoop, WinningLevelOneShowsThreeStarsAndNextLoadsLevelTwo) {
  LevelRun run("Scenes/Levels/L_1");
  run.play(engine::InputScript({0.1333f, 0.3f}), 2.0f);
  ASSERT_TRUE(run.manager().isGameOver);
  Interface ui = run.ui();
  for (int i = 1; i <= 3; ++i)
    EXPECT_TRUE(ui.shown("GameUI/VictoryScreen/Panel/Stars/Padding/star" + std::to_string(i) + "/Lit")) << i;
  EXPECT_TRUE(ui.takesTap("GameUI/VictoryScreen/Panel/nextBtn"));
  EXPECT_FALSE(ui.shown("GameUI/closeBtn"));
  EXPECT_TRUE(ui.takesTap("GameUI/VictoryScreen/upgradesBtn"));
  EXPECT_FALSE(ui.shown("GameUI/upgradesBtn")) << "the top strip's upgrades button hides behind the screen's own";
  EXPECT_TRUE(ui.shown("GameUI/Timer/Clock")) << "beside the final time";
  EXPECT_EQ((*ui.find("GameUI/Timer/timer"))["text"], "00:00.81");
  EXPECT_EQ((*ui.find("GameUI/CoinPanel/CoinText"))["text"], "COINS:13") << "3 to start with, 10 for the win";

  engine::InputScript next;
  // Aimed at where the button was at 2.0 s, and timed after the stretch already played.
  next.add(ui.tapOn("GameUI/VictoryScreen/Panel/nextBtn", 2.1f));
  run.play(std::move(next), 2.3f);
  EXPECT_EQ(run.session.runtime().activeScenePath(), "Scenes/Levels/L_2");
}

// Where the traffic of the level is, to tell a standing vehicle from a driving one.
std::vector<float> trafficX(LevelManager& manager) {
  std::vector<float> xs;
  // Skips empty entries and vehicles without a body, so an index here need not match one in
  // vehicleCharacters. Two readings can be compared by index only if the same vehicles are in
  // both.
  for (auto& v : manager.vehicleCharacters)
    if (v && v->rb) xs.push_back(v->rb->position().x);
  return xs;
}

TEST(LevelLoop, AShotShakesTheCameraAndAWinLandsTheStarsOneByOneAndCountsTheCoinsUp) {
  LevelRun run("Scenes/Levels/L_1");
  engine::Runtime& rt = run.session.runtime();
  engine::GameObject& camera = rt.findFirst<engine::Camera>()->gameObject();
  // The first shot comes at 0.1333 s, so at 0.1 s the camera still has its resting rotation.
  run.play(engine::InputScript({0.1333f, 0.3f}), 0.1f);
  const engine::Quat rest = camera.transform().rotation();
  // Runs on directly and not through play(), so the script stays in place and its second shot at
  // 0.3 s still comes.
  run.session.runUntil(0.2f, [] { return false; });
  EXPECT_GT(engine::angleBetween(camera.transform().rotation(), rest), 0.05f) << "the shot shakes the view";
  run.session.runUntil(5, [&] { return run.manager().isGameOver; });
  const float end = run.session.gameTime();
  LevelStars& stars = *run.manager().UI_game->victoryScreen->levelStars;
  auto scales = [&] {
    std::vector<float> out;
    for (engine::GameObject* star : {stars.star1.get(), stars.star2.get(), stars.star3.get()})
      out.push_back(star->transform().localScale().x);
    return out;
  };
  // Takes a fresh snapshot on each call and returns a copy of the text, because the snapshot is
  // gone once the call ends.
  auto coins = [&] { return (*run.ui().find("GameUI/CoinPanel/CoinText"))["text"].get<std::string>(); };
  run.session.runUntil(end + 0.1f, [] { return false; });
  EXPECT_EQ(scales(), std::vector<float>(3, 0.0f)) << "the stars wait for the screen";
  EXPECT_EQ(coins(), "COINS:3") << "the balance before the win";
  // Half a step after the first star's start, with 0.1 s to spare: the first star is nearly full
  // size or beyond, and the third has not begun.
  run.session.runUntil(end + StarLanding::kFirstDelay + StarLanding::kStep / 2 + 0.1f, [] { return false; });
  EXPECT_GT(scales()[0], 0.9f);
  EXPECT_EQ(scales()[2], 0.0f) << "one by one";
  run.session.runUntil(end + 1.8f, [] { return false; });
  EXPECT_EQ(scales(), std::vector<float>(3, 1.0f));
  EXPECT_EQ(coins(), "COINS:13");
  EXPECT_LT(engine::angleBetween(camera.transform().rotation(), rest), 1e-3f) << "the shake has died away";
  EXPECT_EQ((*run.ui().find("GameUI/LevelLabel/LevelLabelText"))["text"], "LEVEL 1");
}

TEST(LevelLoop, ARetryAfterAWinShowsTheBestTimeUntilTheFirstShot) {
  LevelRun run("Scenes/Levels/L_1");
  run.play(engine::InputScript({0.1333f, 0.3f}), 2.0f);
  engine::InputScript retry;
  retry.add(run.ui().tapOn("GameUI/VictoryScreen/Panel/retryBtn", 2.1f));
  run.play(std::move(retry), 2.5f);
  Interface ui = run.ui();
  EXPECT_FALSE(ui.shown("GameUI/VictoryScreen"));
  EXPECT_TRUE(ui.takesTap("GameUI/closeBtn"));
  EXPECT_TRUE(ui.takesTap("GameUI/upgradesBtn")) << "back on the top strip";
  EXPECT_EQ((*ui.find("GameUI/Timer/timer"))["text"], "00:00");
  EXPECT_EQ((*ui.find("GameUI/timerRecordHolder/timerRecord"))["text"], "00:00.81");

  // From 2.6 s to 3.8 s is 1.2 s, shown as 00:01: a running timer leaves out the hundredths that a
  // final time has.
  run.play(engine::InputScript({2.6f}), 3.8f);
  ui = run.ui();
  EXPECT_EQ((*ui.find("GameUI/timerRecordHolder/timerRecord"))["text"], "");
  EXPECT_EQ((*ui.find("GameUI/Timer/timer"))["text"], "00:01") << "the timer runs from the shot at 2.6 s";
}

TEST(LevelLoop, RetryAfterALossOnLevelThreeStartsAgainWithTrafficMoving) {
  LevelRun run("Scenes/Levels/L_3");
  run.play(engine::InputScript({1.0f}), 2.5f);
  ASSERT_TRUE(run.manager().isGameOver);
  Interface ui = run.ui();
  ASSERT_TRUE(ui.takesTap("GameUI/DefeatScreen/Panel/retryBtn"));
  EXPECT_TRUE(ui.takesTap("GameUI/DefeatScreen/upgradesBtn"));
  EXPECT_FALSE(ui.shown("GameUI/upgradesBtn")) << "one upgrades button on the screen";
  EXPECT_EQ((*ui.find("GameUI/Timer/timer"))["text"], "") << "a loss clears the time";
  EXPECT_FALSE(ui.shown("GameUI/Timer/Clock")) << "and the clock goes with it";
  engine::InputScript retry;
  retry.add(ui.tapOn("GameUI/DefeatScreen/Panel/retryBtn", 2.6f));
  run.play(std::move(retry), 3.0f);
  EXPECT_FALSE(run.manager().isGameOver);
  EXPECT_TRUE(run.session.runtime().findAll<Bullet>().empty()) << "the retry tap fired no shell";
  ui = run.ui();
  EXPECT_FALSE(ui.shown("GameUI/DefeatScreen"));
  EXPECT_EQ((*ui.find("GameUI/Timer/timer"))["text"], "00:00");
  EXPECT_TRUE(ui.shown("GameUI/Timer/Clock"));
  EXPECT_TRUE(ui.takesTap("GameUI/upgradesBtn"));

  // Read at 3.0 s and again at 4.0 s. The check for an empty list keeps the loop below from
  // passing with no traffic at all, and fabs allows for driving either way.
  const std::vector<float> before = trafficX(run.manager());
  ASSERT_FALSE(before.empty());
  run.session.runUntil(4.0f, [] { return false; });
  const std::vector<float> after = trafficX(run.manager());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_GT(std::fabs(after[i] - before[i]), 0.5f) << "vehicle " << i;
}

TEST(LevelLoop, ATapOnAButtonNeverFires) {
  for (bool hold : {false, true}) {
    SCOPED_TRACE(hold ? "hold to fire" : "tap to fire");
    TempDir dir;
    std::string error;
    // The data folder has to hold the chosen fire setting before the session opens it. LevelRun
    // creates its folder and session together and leaves no room for this step.
    ASSERT_TRUE(LevelAutoplay::prepareDataDirectory(kContent, dir.path().string(), hold, error)) << error;
    HeadlessSession session(kContent, dir.path().string());
    fixTheDay(session.runtime());
    ASSERT_TRUE(session.loadScene("Scenes/Levels/L_1"));
    session.runUntil(0.5f, [] { return false; });
    Interface ui(session.runtime());
    ASSERT_TRUE(ui.takesTap("GameUI/closeBtn"));
    // Held on the button for a while and let go away from it (no click, so the level stays), then a
    // tap below it on the field, which fires.
    engine::InputScript script;
    // One press in two events: both copies start at the button, then up moves to 0.9 s and to
    // {270, 700} on the field.
    engine::ScriptedEvent down = ui.tapOn("GameUI/closeBtn", 0.55f), up = down;
    down.kind = engine::ScriptedEvent::Kind::Down;
    up.kind = engine::ScriptedEvent::Kind::Up;
    up.time = 0.9f;
    up.position = {270, 700};
    script.add(down);
    script.add(up);
    session.setInput(std::move(script));
    LevelManager& manager = *session.runtime().findFirst<LevelManager>();
    // Stops at the first sign of a shot, so a shell that was fired and gone before 1.0 s is not
    // missed.
    session.runUntil(1.0f, [&] { return manager.doAttack || !session.runtime().findAll<Bullet>().empty(); });
    EXPECT_TRUE(session.runtime().findAll<Bullet>().empty());
    EXPECT_FALSE(manager.gameStarted) << "the timer did not start";
    EXPECT_EQ(session.runtime().activeScenePath(), "Scenes/Levels/L_1") << "let go off the button: no click";

    engine::InputScript field;
    engine::ScriptedEvent tap;
    // The same point where the press was let go. Here a tap does start the game, so the quiet
    // before came from pressing the button first.
    tap.time = 1.1f;
    tap.position = {270, 700};
    field.add(tap);
    session.setInput(std::move(field));
    session.runUntil(1.2f, [] { return false; });
    EXPECT_TRUE(manager.gameStarted);
  }
}

// The interface at the end of a headless run of the game: the last line printed. `script` goes to
// --input when not empty; `options` are added as they are.
nlohmann::json runGame(const std::string& scene, float seconds, const std::string& script, const std::string& options = "") {
  TempDir dir;
  const std::string input = dir.file("input.txt");
  std::ofstream(input) << script;
  const std::string out = dir.file("out.txt");
  const std::string command = gameExecutable() + " --headless --scene " + scene + " --seconds " +
                              std::to_string(seconds) + " --data-dir " + dir.path().string() +
                              (script.empty() ? "" : " --input " + input) + " " + options + " --ui-tree > " + out;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream printed(out);
  std::string line, last;
  while (std::getline(printed, line)) last = line;
  // parse throws when the last line is not JSON, which fails the test. The folder is removed on
  // return, when the result is already in memory.
  return nlohmann::json::parse(last);
}

TEST(LevelLoop, TheGameReplaysAScriptThroughTheInterface) {
  if (gameExecutable().empty()) GTEST_SKIP() << "the kestrava executable is not built";
  // Two shots win level one; the next button lies at the right of the victory panel's button row.
  nlohmann::json won = runGame("Scenes/Levels/L_1", 2, "# two shots\n0.1333 tap 270 480\n0.3 tap 270 480\n");
  Interface ui{nullptr};
  ui.tree = won;
  ASSERT_TRUE(ui.takesTap("GameUI/VictoryScreen/Panel/nextBtn"));
  // The command below cuts the position to whole pixels, which moves the tap by less than one
  // pixel in each direction.
  const engine::ScriptedEvent next = ui.tapOn("GameUI/VictoryScreen/Panel/nextBtn", 2.1f);
  // The same with --taps: two at the centre, then one at the button's window pixel.
  nlohmann::json after = runGame("Scenes/Levels/L_1", 2.5f, "",
                                 "--taps 0.1333,0.3,2.1@" + std::to_string(static_cast<int>(next.position.x)) + "," +
                                     std::to_string(static_cast<int>(next.position.y)));
  EXPECT_EQ(after["scene"], "Scenes/Levels/L_2");
  // A smaller window lays the same interface out smaller.
  nlohmann::json small = runGame("Scenes/Levels/L_1", 0.5f, "", "--window 270x480");
  Interface smallUi{nullptr};
  smallUi.tree = small;
  ASSERT_NE(smallUi.find("GameUI"), nullptr);
  // Half of 540 x 960 each way, and the root has to fill the window exactly. JSON numbers compare
  // by value, so 270 equals 270.0.
  EXPECT_EQ((*smallUi.find("GameUI"))["rect"], nlohmann::json({0, 0, 270, 480}));
}

}  // namespace
