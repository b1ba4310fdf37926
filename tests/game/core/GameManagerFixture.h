#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/GameManager.h"
#include "core/save/SaveCodec.h"
#include "engine/core/Runtime.h"
#include "support/TempDir.h"
#include "core/log.h"

// A runtime with a fixed clock, seeded random numbers, its own data folder and the game's debug log,
// as the game's runtime is configured; the game manager's static state is cleared before and after
// every test, as for a new process.
class GameManagerFixture : public ::testing::Test {
 protected:
  GameManagerFixture() : runtime_(std::make_unique<engine::Runtime>(KESTRAVA_SOURCE_DIR "/content")) {
    runtime_->setDataDirectory(dir_.path().string());
    setDate(2024, 2, 9);  // day 40
    runtime_->setRandom(std::make_unique<engine::Random>(99));
    GameManager::shutdown();
    log::attach(runtime_->log());
  }
  ~GameManagerFixture() override {
    GameManager::shutdown();
    log::detach();
  }

  void setDate(int year, int month, int day) {
    engine::LocalDateTime at;
    at.year = year;
    at.month = month;
    at.day = day;
    at.hour = 10;
    at.minute = 20;
    at.second = 30;
    runtime_->setClock(std::make_unique<engine::FixedClock>(at));
  }

  // A process restart: the statics cleared, a new init on the same data folder.
  void restart() {
    GameManager::shutdown();
    GameManager::init(*runtime_);
  }

  std::string savePath() const { return dir_.file("player.dat"); }
  std::vector<std::uint8_t> saveBytes() const { return TempDir::read(savePath()); }
  PlayerData savedData() const { return SaveCodec::decode(saveBytes()); }
  void writeSave(const PlayerData& data) const { TempDir::write(savePath(), SaveCodec::encode(data)); }
  bool logged(const std::string& fragment) const { return runtime_->log().contains(fragment); }

  TempDir dir_;
  std::unique_ptr<engine::Runtime> runtime_;
};
