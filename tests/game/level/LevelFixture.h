#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/Bullet.h"
#include "combat/PlayerCharacter.h"
#include "combat/Vehicle.h"
#include "game/GameComponents.h"
#include "core/GameManager.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "level/InputManager.h"
#include "level/LevelManager.h"
#include "support/TempDir.h"

// Records the usage-analytics events instead of writing them.
class RecordingAnalytics : public engine::Analytics {
 public:
  void initialize() override {}
  void progressionEvent(engine::ProgressionStatus status, const std::string& name) override {
    events.emplace_back(status, name);
  }
  std::vector<std::pair<engine::ProgressionStatus, std::string>> events;
};

// A level put together in code on the fixture scene Scenes/Levels/L_12 (level "A12", only a ground):
// add the player's tank, enemies and vehicles, then start() creates the input handler and the
// level driver, whose creation sets the level up. The game manager is set up beforehand on a fresh
// data folder, so the control mode can be chosen first; its state is cleared before and after.
class LevelFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  LevelFixture() {
    GameManager::shutdown();
    rt.setDataDirectory(dir.path().string());
    rt.setRandom(std::make_unique<engine::Random>(5));
    auto recorder = std::make_unique<RecordingAnalytics>();
    analytics = recorder.get();
    rt.platform().setAnalytics(std::move(recorder));
    registerGameComponents(rt.content().registry());
  }
  ~LevelFixture() override { GameManager::shutdown(); }

  // The scene and the game manager; call before adding actors. Hold to fire as a version 1 save would.
  void open(bool holdToFire = false, const std::string& scene = "Scenes/Levels/L_12") {
    ASSERT_TRUE(rt.loadSceneNow(scene)) << lastLog();
    GameManager::init(rt);
    GameManager::holdToFire = holdToFire;
  }

  // A template placed before its creation call, as a scene places its objects.
  engine::GameObject* place(const std::string& path, engine::Vec3 at) {
    rt.beginCreationBatch();
    engine::GameObject* o = rt.instantiate(path);
    if (o) o->transform().setPosition(at);
    rt.endCreationBatch();
    EXPECT_NE(o, nullptr) << lastLog();
    return o;
  }

  PlayerCharacter& addTank(engine::Vec3 at, bool enemy, float hitpoints = 3) {
    engine::GameObject* o = place("prefabs/Tanks/Tank", at);
    auto* c = o->getComponent<PlayerCharacter>();
    c->isEnemy = enemy;
    c->hitpointsMax = hitpoints;
    return *c;
  }
  PlayerCharacter& addPlayer() {
    PlayerCharacter& p = addTank({0, 0, 0}, false, 10);
    p.isPlayer = true;
    player = &p;
    return p;
  }
  // A car on a road parallel to X; it stands still unless `speed` is given.
  PlayerCharacter& addCar(engine::Vec3 at, float speed = 0, bool reversed = false) {
    engine::GameObject* o = place("prefabs/Vehicles/Car", at);
    auto* c = o->getComponent<PlayerCharacter>();
    c->vehicle->vehicleSpeed = speed;
    c->vehicle->vehicleReversed = reversed;
    return *c;
  }
  engine::GameObject& addObstacle(engine::Vec3 at) {
    return *place("prefabs/Scenery/Obstacle", at);
  }

  // The input handler and the level driver; the driver sets the level up as it is created.
  LevelManager& start() {
    engine::GameObject& input = rt.createObject("InputManager");
    auto& handler = input.addComponent<InputManager>();
    // Created in a batch, so that its references are set before its creation call.
    rt.beginCreationBatch();
    manager = &rt.createObject("LevelManager").addComponent<LevelManager>();
    manager->playerCharacter = player;
    manager->inputManager = &handler;
    rt.endCreationBatch();
    return *manager;
  }

  void tick(int frames = 1, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) rt.tick(dt);
  }
  // Frames until the driver accepts shots.
  void untilReady() {
    for (int i = 0; i < 60 && !manager->gameReady; ++i) tick();
  }
  void runFor(float seconds) {
    const float end = rt.time().time + seconds;
    while (rt.time().time + kFrame * 0.5f < end) tick();
  }

  engine::Input& input() { return rt.system<engine::Input>(); }
  std::vector<Bullet*> shells() { return rt.findAll<Bullet>(); }
  std::string lastLog() { return rt.log().lines().empty() ? "" : rt.log().lines().back(); }
  std::string savePath() const { return dir.file("player.dat"); }

  TempDir dir;
  engine::Runtime rt{KESTRAVA_SOURCE_DIR "/tests/game/level/fixtures"};
  RecordingAnalytics* analytics = nullptr;
  PlayerCharacter* player = nullptr;
  LevelManager* manager = nullptr;
};
