#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "game/GameComponents.h"
#include "core/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "support/TempDir.h"

// Writes down what the reminder rules ask of the platform.
class RecordingNotifications : public engine::Notifications {
 public:
  void cancelAll() override { ++cancels; }
  void schedule(const engine::LocalNotification& n) override { scheduled.push_back(n); }
  int cancels = 0;
  std::vector<engine::LocalNotification> scheduled;
};

// A runtime on the game's content with a fixed clock, a fresh data folder and a recording
// notification service; the game manager's state is cleared before and after, as for a new process.
class AudioFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  AudioFixture() {
    GameManager::shutdown();
    rt.setDataDirectory(dir.path().string());
    setClock(10, 0);
    auto recorder = std::make_unique<RecordingNotifications>();
    notifications = recorder.get();
    rt.platform().setNotifications(std::move(recorder));
    registerGameComponents(rt.content().registry());
  }
  ~AudioFixture() override { GameManager::shutdown(); }

  // 2025-06-10 (day 161) plus `dayOffset` days, at hh:mm.
  void setClock(int hour, int minute, int dayOffset = 0) {
    engine::LocalDateTime at{2025, 6, 10, hour, minute, 0};
    rt.setClock(std::make_unique<engine::FixedClock>(at.addDays(dayOffset)));
  }

  // The template as a scene places it.
  AudioManager& instantiate() {
    rt.beginCreationBatch();
    engine::GameObject* o = rt.instantiate(AudioManager::kTemplate);
    rt.endCreationBatch();
    EXPECT_NE(o, nullptr);
    return *o->getComponent<AudioManager>();
  }

  // A manager built in code with `poolSize` effect sources.
  AudioManager& build(int poolSize) {
    rt.beginCreationBatch();
    engine::GameObject& root = rt.createObject("Audio");
    auto& manager = root.addComponent<AudioManager>();
    manager.musicSource = &rt.createObject("Music", &root).addComponent<engine::AudioSource>();
    for (int i = 0; i < poolSize; ++i)
      manager.soundSources.emplace_back(&rt.createObject("Sound" + std::to_string(i), &root).addComponent<engine::AudioSource>());
    rt.endCreationBatch();
    return manager;
  }

  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) rt.tick(kFrame);
  }
  void runFor(float seconds) {
    const float end = rt.time().unscaledTime + seconds;
    while (rt.time().unscaledTime + kFrame * 0.5f < end) tick();
  }

  TempDir dir;
  engine::Runtime rt{KESTRAVA_SOURCE_DIR "/content"};
  RecordingNotifications* notifications = nullptr;
};
