#include <gtest/gtest.h>

#include <string>

#include "combat/PlayerCharacter.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "fx/Effect.h"
#include "level/HeadlessSession.h"
#include "level/LevelManager.h"
#include "support/TempDir.h"

namespace {

const std::string kContent = KESTRAVA_SOURCE_DIR "/content";

int liveParticleSystems(engine::GameObject& object) {
  int alive = 0;
  for (engine::ParticleSystem* system : object.getComponentsInChildren<engine::ParticleSystem>(true))
    if (system->isAlive()) ++alive;
  return alive;
}

// What set-up plays to warm the effects up never shows: no explosion over a tank or a vehicle and
// no smoke at the barrel, at any frame from the first to well after the loading cover is gone.
TEST(LevelScenes, WarmUpEffectsNeverShow) {
  TempDir dir;
  HeadlessSession session(kContent, dir.path().string());
  ASSERT_TRUE(session.loadScene("Scenes/Levels/L_4"));
  LevelManager* manager = session.runtime().findFirst<LevelManager>();
  ASSERT_NE(manager, nullptr);
  for (int frame = 0; frame < 60; ++frame) {
    for (PlayerCharacter* c : session.runtime().findAll<PlayerCharacter>()) {
      if (c->explodeEffect) EXPECT_EQ(liveParticleSystems(c->explodeEffect->gameObject()), 0) << c->gameObject().name() << " frame " << frame;
      if (c->fireEffect) EXPECT_EQ(liveParticleSystems(c->fireEffect->gameObject()), 0) << c->gameObject().name() << " frame " << frame;
    }
    session.tick();
  }
  EXPECT_TRUE(manager->gameReady);
}

}  // namespace
