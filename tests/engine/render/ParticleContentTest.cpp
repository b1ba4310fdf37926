/*
 * Loads particle prefabs from fixture files and checks the settings that reach the component, or
 * the log line left by a prefab with a misspelt key. A failed load returns null and explains
 * itself in the log, so the tests check the pointer before anything else.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

TEST(ParticleSystemContent, ReadsEveryModuleFromAPrefab) {
  Runtime rt(KESTRAVA_SOURCE_DIR "/tests/engine/render/fixtures");
  GameObject* object = rt.instantiate("prefabs/Sparks");
  // On failure the last log line is printed, guarded because back() on an empty list is undefined.
  ASSERT_NE(object, nullptr) << (rt.log().lines().empty() ? "" : rt.log().lines().back());
  auto* ps = object->getComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_FLOAT_EQ(ps->main.duration, 0.5f);
  EXPECT_FALSE(ps->main.looping);
  EXPECT_FLOAT_EQ(ps->main.startLifetime.min, 0.4f);
  EXPECT_FLOAT_EQ(ps->main.startLifetime.max, 0.9f);
  // A fixed speed is held as a range whose two ends are equal.
  EXPECT_FLOAT_EQ(ps->main.startSpeed.min, 6);
  EXPECT_FLOAT_EQ(ps->main.startSpeed.max, 6);
  EXPECT_EQ(ps->main.startColor.max, (Color{1, 0.6f, 0.2f, 0.5f}));
  EXPECT_EQ(ps->main.simulationSpace, SimulationSpace::World);
  EXPECT_EQ(ps->main.maxParticles, 40);
  EXPECT_FALSE(ps->main.playOnAwake);
  ASSERT_EQ(ps->emission.bursts.size(), 2u);
  EXPECT_EQ(ps->emission.bursts[1].count, 5);
  EXPECT_FLOAT_EQ(ps->emission.bursts[1].time, 0.2f);
  EXPECT_EQ(ps->shape.type, ShapeType::Hemisphere);
  EXPECT_FLOAT_EQ(ps->shape.angle, 25);  // left out: the default
  EXPECT_FLOAT_EQ(ps->sizeOverLifetime.size.evaluate(0.5f), 0.6f);
  EXPECT_FLOAT_EQ(ps->colorOverLifetime.color.evaluate(0.25f).a, 0.75f);
  EXPECT_TRUE(ps->rotationOverLifetime.enabled);
  EXPECT_EQ(ps->material.renderQueue, 3100);
  EXPECT_TRUE(ps->additive);
  EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystemContent, AnUnknownModuleKeyFailsNamingFileAndPointer) {
  Runtime rt(KESTRAVA_SOURCE_DIR "/tests/engine/render/fixtures");
  EXPECT_EQ(rt.instantiate("prefabs/BadShape"), nullptr);
  ASSERT_EQ(rt.log().lines().size(), 1u);
  const std::string& line = rt.log().lines()[0];
  EXPECT_NE(line.find("BadShape.json"), std::string::npos) << line;
  EXPECT_NE(line.find("/root/components/0/shape/radus"), std::string::npos) << line;
  // "radus" does not contain "radius", so this passes only if the message also names the correct
  // key.
  EXPECT_NE(line.find("radius"), std::string::npos) << line;
}

}  // namespace
}  // namespace engine
