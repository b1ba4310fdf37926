#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/GameComponents.h"
#include "core/GameManager.h"
#include "core/save/SaveCodec.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "support/FixedDay.h"
#include "support/TempDir.h"
#include "ui/screens/MenuAudio.h"

// A runtime on the game's content with the game's component types, seeded random numbers and a data
// folder of its own; the game manager's static state is cleared before and after, as for a new
// process.
class ScreensFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  ScreensFixture() {
    reset();
    audioListener = MenuAudio::requested.add([this](MenuAudio::Request r) { audio.push_back(r); });
  }
  ~ScreensFixture() override {
    MenuAudio::requested.remove(audioListener);
    GameManager::shutdown();
  }

  // A new process on the same data folder.
  void reset() {
    GameManager::shutdown();
    rt = std::make_unique<engine::Runtime>(KESTRAVA_SOURCE_DIR "/content");
    rt->setDataDirectory(dir.path().string());
    rt->setRandom(std::make_unique<engine::Random>(7));
    fixTheDay(*rt);
    registerGameComponents(rt->content().registry());
  }
  // The game state of a process that has started (the save loaded or created).
  PlayerData& init() {
    GameManager::init(*rt);
    return *GameManager::playerData;
  }
  // A save in which levels 1 to `completed` are won with `stars` stars, written as a new player's.
  void writeProgress(int completed, int stars = 2) {
    reset();
    init();
    for (int n = 1; n <= completed; ++n) {
      GameManager::setupLevel("A" + std::to_string(n), -1);
      GameManager::currentLevelProgress->completed = true;
      GameManager::currentLevelProgress->numStars = stars;
      GameManager::currentLevelProgress->result = 10.0f + n;
    }
    GameManager::Save();
    reset();
  }
  bool open(const std::string& scene) {
    bool loaded = rt->loadSceneNow(scene);
    EXPECT_TRUE(loaded) << lastLog();
    return loaded;
  }
  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) rt->tick(kFrame);
  }

  std::string scene() const { return rt->activeScenePath(); }
  std::string lastLog() const { return rt->log().lines().empty() ? "" : rt->log().lines().back(); }
  std::string savePath() const { return dir.file("player.dat"); }
  PlayerData saved() const { return SaveCodec::decode(TempDir::read(savePath())); }

  int count(MenuAudio::Request r) const { return static_cast<int>(std::count(audio.begin(), audio.end(), r)); }

  TempDir dir;
  std::unique_ptr<engine::Runtime> rt;
  std::vector<MenuAudio::Request> audio;  // requests made, in order
  int audioListener = 0;
};
