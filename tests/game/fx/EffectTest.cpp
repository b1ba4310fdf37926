/*
 * Exercises the Effect component on a fixture template and on an object built in code. EffectRig
 * seeds the random source, registers the game's components, instantiates the template and keeps
 * pointers to its effect and light. The tests then play, blink, speed up or stop the effect,
 * advance the runtime in fixed frames, and read the light, the emission switches and the particle
 * counts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/GameComponents.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "fx/Effect.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct EffectRig {
  engine::Runtime rt{KESTRAVA_SOURCE_DIR "/tests/game/fx/fixtures"};
  engine::GameObject* blast = nullptr;
  Effect* effect = nullptr;
  engine::Light* light = nullptr;

  EffectRig() {
    rt.setRandom(std::make_unique<engine::Random>(3));
    // Comes before instantiate, because the template's component types are looked up in this
    // registry.
    registerGameComponents(rt.content().registry());
    blast = rt.instantiate("prefabs/Blast");
    // A failed load leaves effect and light null, so the first test can print the last log line
    // instead of crashing here.
    if (!blast) return;
    effect = blast->getComponent<Effect>();
    light = blast->transform().find("Flash")->gameObject().getComponent<engine::Light>();
  }
  size_t liveParticles() const {
    size_t n = 0;
    for (auto* ps : blast->getComponentsInChildren<engine::ParticleSystem>(true)) n += ps->particleCount();
    return n;
  }
  void run(float seconds) {
    // Rounds to the nearest whole frame: 0.1 s gives 6 ticks and kFrame itself gives 1, where
    // truncation could lose one to float error.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.tick(kFrame);
  }
};

TEST(Effect, IsHiddenFromCreationUntilItsFirstPlay) {
  EffectRig rig;
  ASSERT_NE(rig.effect, nullptr) << (rig.rt.log().lines().empty() ? "" : rig.rt.log().lines().back());
  rig.run(0.5f);
  EXPECT_FALSE(rig.blast->activeSelf());
  EXPECT_FALSE(rig.light->enabled());
  EXPECT_EQ(rig.liveParticles(), 0u);

  rig.effect->PlayEffects();
  EXPECT_TRUE(rig.blast->activeInHierarchy());
  EXPECT_TRUE(rig.light->enabled());
  for (auto* ps : rig.blast->getComponentsInChildren<engine::ParticleSystem>()) {
    EXPECT_TRUE(ps->isPlaying()) << ps->gameObject().name();
    EXPECT_TRUE(ps->emissionEnabled());
  }
  rig.run(0.1f);
  EXPECT_GT(rig.liveParticles(), 0u);
  // The embers leave a trail: PlayEffects started the spawner.
  auto* trail = rig.blast->transform().find("Trail")->gameObject().getComponent<engine::ParticleSystem>();
  EXPECT_GT(trail->particleCount(), 0u);

  // Playing again never hides it; the one-shot systems play a new cycle once their cycle is over.
  rig.run(1.0f);
  rig.effect->PlayEffects();
  rig.run(kFrame);
  EXPECT_TRUE(rig.blast->activeSelf());
  // Exactly 4 one frame after the second play: particles left from the first cycle would raise the
  // count, and a play that started no new cycle would lower it.
  EXPECT_EQ(rig.blast->getComponent<engine::ParticleSystem>()->particleCount(), 4u);
}

TEST(Effect, PlayOnANeverSetUpEffectSetsItUpThenPlays) {
  engine::Runtime rt(KESTRAVA_SOURCE_DIR "/tests/game/fx/fixtures");
  // Built inactive, so no creation call has run: the effect was never set up.
  engine::GameObject& object = rt.createObject("Muzzle");
  object.setActive(false);
  auto& system = object.addComponent<engine::ParticleSystem>();
  // Neither playing on awake nor emission is left on, so what is seen running below was started by
  // PlayEffects.
  system.main.playOnAwake = false;
  system.emission.enabled = false;
  auto& child = rt.createObject("Child", &object).addComponent<engine::ParticleSystem>();
  child.main.playOnAwake = false;
  auto& effect = object.addComponent<Effect>();

  effect.PlayEffects();
  EXPECT_TRUE(object.activeSelf());
  // No main effect was assigned above; set-up found the system on the effect's own object.
  EXPECT_EQ(effect.mainEffect.get(), &system);
  EXPECT_TRUE(system.isPlaying());
  EXPECT_TRUE(system.emissionEnabled());  // emission is switched on before play
  EXPECT_TRUE(child.isPlaying());
}

TEST(Effect, TemporaryLightGoesOffFromTheFirstFrameAtWhichItsTimeHasPassed) {
  struct Row {
    float frame;
    int framesOn;  // frames after PlayEffects with the light still on
    bool tempLight;
  };
  // Elapsed time counts, not frames: the light goes off at the third frame of 0.05 s (0.15 s), the
  // fifth of 1/32 s (0.156 s) and the ninth of 1/60 s (0.15 s), while eight of 1/60 s (0.133 s)
  // leave it on. Without tempLight it still burns after 101 frames.
  for (Row row : {Row{0.05f, 2, true}, Row{1.0f / 32, 4, true}, Row{1.0f / 60, 8, true}, Row{0.05f, 100, false}}) {
    EffectRig rig;
    rig.effect->tempLight = row.tempLight;
    rig.effect->PlayEffects();
    for (int i = 0; i < row.framesOn; ++i) {
      rig.rt.tick(row.frame);
      ASSERT_TRUE(rig.light->enabled()) << "frame " << i + 1 << " of " << row.frame << " s";
    }
    rig.rt.tick(row.frame);
    EXPECT_EQ(rig.light->enabled(), !row.tempLight) << "frames of " << row.frame << " s";
  }
}

TEST(Effect, StopBlinkAndSpeedActOnTheCollectedSystems) {
  EffectRig rig;
  auto* own = rig.blast->getComponent<engine::ParticleSystem>();
  auto* smoke = rig.blast->transform().find("Smoke")->gameObject().getComponent<engine::ParticleSystem>();
  rig.effect->PlayEffects();
  rig.run(0.2f);

  // Each call flips the emission of the collected systems, so a second one restores it.
  rig.effect->blinkEffects();
  EXPECT_FALSE(own->emissionEnabled());
  EXPECT_FALSE(smoke->emissionEnabled());
  rig.effect->blinkEffects();
  EXPECT_TRUE(smoke->emissionEnabled());

  // Starting from 0.5 rather than 1 shows that resetSpeed brings back the speed found by speedUp
  // and not a fixed value.
  own->setSimulationSpeed(0.5f);
  rig.effect->speedUp();
  EXPECT_FLOAT_EQ(own->simulationSpeed(), 5);
  EXPECT_FLOAT_EQ(smoke->simulationSpeed(), 1);  // only the effect's own system
  rig.effect->resetSpeed();
  EXPECT_FLOAT_EQ(own->simulationSpeed(), 0.5f);

  rig.effect->StopEffects();
  EXPECT_FALSE(rig.light->enabled());
  for (auto* ps : rig.blast->getComponentsInChildren<engine::ParticleSystem>()) EXPECT_FALSE(ps->isPlaying());
  // Stopping does not hide the object; it stays active with its light off.
  EXPECT_TRUE(rig.blast->activeSelf());
}

}  // namespace
