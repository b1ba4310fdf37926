/*
 * Plays four effect templates from the game's own content at two simulation speeds and measures
 * each show frame by frame. Every combination gets a new Runtime with the same random seed, so
 * neither particles nor random state carry over from one row to the next. The template is checked
 * while still hidden, then played and ticked for six simulated seconds while the live particles
 * are counted. The peak count and the first empty frame are judged at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/GameComponents.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "fx/Effect.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

size_t liveParticles(const engine::GameObject& root) {
  size_t n = 0;
  for (auto* ps : root.getComponentsInChildren<engine::ParticleSystem>(true)) n += ps->particleCount();
  return n;
}

// The game's effect templates: hidden until played, a real show when played, cheap, and finished
// within a few seconds, also at the level driver's warm-up speed.
TEST(EffectPrefabs, PlayAFlashedCheapShowThatEnds) {
  struct Row {
    const char* path;
    size_t atLeast;  // particles at the peak
  };
  for (Row row : {Row{"prefabs/Effects/TankExplodeParticles", 80}, Row{"prefabs/Effects/HugeExplodeParticles", 120},
                  Row{"prefabs/Effects/ShellExplosion", 25}, Row{"prefabs/Effects/MuzzleFlash", 12}}) {
    for (float speed : {1.0f, 8.0f}) {
      SCOPED_TRACE(testing::Message() << row.path << " at speed " << speed);
      engine::Runtime rt(KESTRAVA_SOURCE_DIR "/content");
      rt.setRandom(std::make_unique<engine::Random>(5));
      registerGameComponents(rt.content().registry());
      engine::GameObject* root = rt.instantiate(row.path);
      ASSERT_NE(root, nullptr) << (rt.log().lines().empty() ? "" : rt.log().lines().back());
      auto* effect = root->getComponent<Effect>();
      ASSERT_NE(effect, nullptr);
      ASSERT_NE(effect->mainEffect.get(), nullptr);
      ASSERT_TRUE(effect->light) << "every effect template flashes a light";
      EXPECT_TRUE(effect->showLight);
      EXPECT_FALSE(root->activeSelf());

      effect->PlayEffects();
      for (auto* ps : root->getComponentsInChildren<engine::ParticleSystem>()) ps->setSimulationSpeed(speed);
      EXPECT_TRUE(effect->light->enabled());
      size_t peak = 0;
      float endedAt = -1;
      for (int frame = 1; frame <= 6 * 60; ++frame) {
        rt.tick(kFrame);
        size_t live = liveParticles(*root);
        peak = std::max(peak, live);
        // Keeps the first empty frame alone: 90 frames give 1.5 s, and -1 means the show never
        // ended.
        if (live == 0 && endedAt < 0) endedAt = frame * kFrame;
        // From frame 13 (about 0.217 s) to the end the light must stay off, whatever the particle
        // speed.
        if (frame * kFrame > 0.2f) {
          EXPECT_FALSE(effect->light->enabled());
        }
      }
      // At speed 8 one tick covers 8/60 = 0.133 s of the show, so sampling once a frame can miss
      // the true peak.
      if (speed == 1) {
        EXPECT_GE(peak, row.atLeast);
      }
      EXPECT_LE(peak, 400u);
      EXPECT_GT(endedAt, 0) << "particles still alive after 6 s";
      EXPECT_LT(endedAt, speed == 1 ? 3.0f : 0.5f);
      for (auto* ps : root->getComponentsInChildren<engine::ParticleSystem>())
        EXPECT_FALSE(ps->isPlaying()) << ps->gameObject().name();
    }
  }
}

}  // namespace
