/*
 * Plays whole levels headless: scripted taps go into a session, the session runs to a set time,
 * and the level state and interface are then checked. LevelRun owns and drives the session, while
 * Interface holds a dump of the interface and turns an element's path into the next tap. A dump
 * does not follow the run, so a new one is needed after further play.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/Bullet.h"
#include "combat/PlayerCharacter.h"
#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputScript.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UiTree.h"
#include "level/HeadlessSession.h"
#include "level/LevelManager.h"
#include "support/TempDir.h"

namespace {

const std::string kContent = KESTRAVA_SOURCE_DIR "/content";

// The interface of a headless run, by path.
struct Interface {
  nlohmann::json tree;
  explicit Interface(engine::Runtime& rt) : tree(engine::UiTree::dump(rt)) {}
  // The pointer leads into tree, so it is good only while this Interface lives and is not assigned
  // a new dump. An element that is not in the dump gives null, which is what shown() tests.
  const nlohmann::json* find(const std::string& path) const {
    for (const auto& e : tree["elements"])
      if (e["path"] == path) return &e;
    return nullptr;
  }
  bool shown(const std::string& path) const { return find(path) != nullptr; }
  bool takesTap(const std::string& path) const { return find(path) && (*find(path))["interactable"] == true; }
  // The centre of an element in window pixels, origin top-left.
  engine::ScriptedEvent tapOn(const std::string& path, float time) const {
    // The element must be in the dump, since the result of find() is used unchecked. The rect is
    // x, y, width, height: {100, 40, 60, 20} gives a tap at (130, 50).
    const auto& r = (*find(path))["rect"];
    engine::ScriptedEvent tap;
    tap.time = time;
    tap.position = {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2};
    return tap;
  }
};

// A level played headless, with taps added as the run goes.
struct LevelRun {
  // Declared before the session because the session is built from its path, and so that it is
  // destroyed after the session.
  TempDir dir;
  HeadlessSession session{kContent, dir.path().string()};

  // EXPECT rather than ASSERT, as fatal assertions cannot be used in a constructor; a failed load
  // is recorded and the test goes on.
  explicit LevelRun(const std::string& scene) { EXPECT_TRUE(session.loadScene(scene)); }
  // Looked up on every call, so no reference to a manager has to be kept across a scene load.
  LevelManager& manager() { return *session.runtime().findFirst<LevelManager>(); }
  Interface ui() { return Interface(session.runtime()); }
  void play(engine::InputScript input, float until) {
    session.setInput(std::move(input));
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
  EXPECT_EQ((*ui.find("GameUI/Timer/timer"))["text"], "00:00.98");

  engine::InputScript next;
  // The tap falls after the 2.0 s already played and before the 2.3 s at which the next stretch
  // ends.
  next.add(ui.tapOn("GameUI/VictoryScreen/Panel/nextBtn", 2.1f));
  run.play(std::move(next), 2.3f);
  EXPECT_EQ(run.session.runtime().activeScenePath(), "Scenes/Levels/L_2");
}

// Where the traffic of the level is, to tell a standing vehicle from a driving one.
std::vector<float> trafficX(LevelManager& manager) {
  std::vector<float> xs;
  // Empty entries and vehicles without a body are skipped, so an index means the same vehicle in
  // two calls only if the same ones are skipped in both.
  for (auto& v : manager.vehicleCharacters)
    if (v && v->rb) xs.push_back(v->rb->position().x);
  return xs;
}

TEST(LevelLoop, RetryAfterALossOnLevelThreeStartsAgainWithTrafficMoving) {
  LevelRun run("Scenes/Levels/L_3");
  run.play(engine::InputScript({0.2f}), 1.5f);
  ASSERT_TRUE(run.manager().isGameOver);
  Interface ui = run.ui();
  ASSERT_TRUE(ui.takesTap("GameUI/DefeatScreen/Panel/retryBtn"));
  engine::InputScript retry;
  retry.add(ui.tapOn("GameUI/DefeatScreen/Panel/retryBtn", 1.6f));
  run.play(std::move(retry), 2.0f);
  EXPECT_FALSE(run.manager().isGameOver);
  EXPECT_TRUE(run.session.runtime().findAll<Bullet>().empty()) << "the retry tap fired no shell";
  ui = run.ui();
  EXPECT_FALSE(ui.shown("GameUI/DefeatScreen"));
  // The reloaded level shows a bare "00:00", without the hundredths seen in a finished time such
  // as "00:00.98".
  EXPECT_EQ((*ui.find("GameUI/Timer/timer"))["text"], "00:00");

  const std::vector<float> before = trafficX(run.manager());
  ASSERT_FALSE(before.empty());
  // One more second of play, from 2.0 s to 3.0 s, in which each vehicle must move more than 0.5
  // along x, in either direction.
  run.session.runUntil(3.0f, [] { return false; });
  const std::vector<float> after = trafficX(run.manager());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_GT(std::fabs(after[i] - before[i]), 0.5f) << "vehicle " << i;
}

}  // namespace
