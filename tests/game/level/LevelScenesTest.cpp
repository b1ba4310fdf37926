#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "combat/PlayerCharacter.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "fx/Effect.h"
#include "game/HeadlessSession.h"
#include "level/LevelManager.h"
#include "support/FixedDay.h"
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
  fixTheDay(session.runtime());
  ASSERT_TRUE(session.loadScene("Scenes/Levels/L_4"));
  LevelManager* manager = session.runtime().findFirst<LevelManager>();
  ASSERT_NE(manager, nullptr);
  for (int frame = 0; frame < 60; ++frame) {
    for (PlayerCharacter* c : session.runtime().findAll<PlayerCharacter>()) {
      for (Effect* effect : {c->explodeEffect.get(), c->fireEffect.get()}) {
        if (effect) {
          EXPECT_EQ(liveParticleSystems(effect->gameObject()), 0) << c->gameObject().name() << " frame " << frame;
        }
      }
    }
    session.tick();
  }
  EXPECT_TRUE(manager->gameReady);
}

nlohmann::json readScene(int level) {
  std::ifstream in(kContent + "/Scenes/Levels/L_" + std::to_string(level) + ".json");
  return nlohmann::json::parse(in, nullptr, false);
}

// However wide the window, no vehicle wraps round where the camera can see it: at the camera's
// widest view every lane runs out of sight, a long body's length included, before its wrap point.
TEST(LevelScenes, VehiclesWrapOutOfSightAtTheWidestView) {
  constexpr float kLongestHalfBody = 3.2f;  // half a truck
  constexpr float kPi = 3.14159265f;
  for (int level = 1; level <= 46; ++level) {
    const nlohmann::json scene = readScene(level);
    ASSERT_TRUE(scene.is_object()) << "L_" << level;
    const nlohmann::json* camera = nullptr;
    for (const auto& o : scene["objects"])
      if (o.value("name", "") == "Main Camera") camera = &o;
    ASSERT_NE(camera, nullptr) << "L_" << level;
    const nlohmann::json& settings = (*camera)["components"][0];
    const float maxAspect = settings.value("maxAspect", 0.0f);
    ASSERT_GT(maxAspect, 0) << "L_" << level << ": the camera's view must be bounded";
    const float fov = settings.value("fieldOfView", 60.0f) * kPi / 180;
    const float pitch = (*camera)["rotation"][0].get<float>() * kPi / 180;
    const float camY = (*camera)["position"][1], camZ = (*camera)["position"][2];
    for (const auto& o : scene["objects"]) {
      if (!o.contains("set") || !o["set"].contains("Vehicle.roadDistance")) continue;
      const float road = o["set"]["Vehicle.roadDistance"], z = o["position"][2];
      // Depth of the lane's ground line along the view direction, and the half-width seen there.
      const float depth = camY * std::sin(pitch) + (z + 1 - camZ) * std::cos(pitch);
      const float halfWidth = depth * std::tan(fov / 2) * maxAspect;
      EXPECT_LT(halfWidth + kLongestHalfBody, road) << "L_" << level << " " << o.value("name", "");
    }
  }
}

}  // namespace
