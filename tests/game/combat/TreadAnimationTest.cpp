/*
 * Checks two components that scroll one material's texture offset on a tread mesh. The rig builds
 * object, mesh and component, the test sets the public fields, and ticking the runtime lets the
 * component write an offset that the test reads back. In both components x comes from trackType; y
 * grows with time and speed, but the second waits for a call to updateSpeed.
 */
#include <gtest/gtest.h>

#include "combat/TankTreadsAnimation.h"
#include "combat/tank_tread_animation.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void run(engine::Runtime& rt, float seconds) {
  // Adding 0.5 rounds to the nearest whole frame: 10 s is 600 ticks even when the float division
  // lands just under 600.
  for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.tick(kFrame);
}

// A tread mesh with two materials; the second one scrolls.
template <class Tread>
struct TreadRig {
  engine::Runtime rt{KESTRAVA_SOURCE_DIR "/tests/game/level/fixtures"};
  engine::MeshRenderer* mesh = nullptr;
  Tread* tread = nullptr;

  TreadRig() {
    engine::GameObject& object = rt.createObject("Tread");
    mesh = &object.addComponent<engine::MeshRenderer>();
    mesh->materials = {engine::Material{}, engine::Material{}};
    tread = &object.addComponent<Tread>();
    tread->material_id_ToScroll = 1;
  }
  engine::Vec2 offset() const { return mesh->materials[1].textureOffset; }
};

TEST(TankTreadsAnimation, ScrollsFromTheGameTimeOnlyWhileSpeedMagnitudeIsPositive) {
  struct Row {
    int trackType;
    float speedMagnitude;
    engine::Vec2 after10s;
  };
  // The last row has a negative speed and keeps y at 0, so scrolling needs a value above zero, not
  // just a nonzero one.
  for (Row row : {Row{0, 2, {0, 2}}, Row{2, 2, {0.5f, 2}}, Row{2, 0, {0.5f, 0}}, Row{1, -1, {0.25f, 0}}}) {
    TreadRig<TankTreadsAnimation> rig;
    rig.tread->trackType = row.trackType;
    rig.tread->speedMagnitude = row.speedMagnitude;
    rig.rt.tick(kFrame);
    EXPECT_FLOAT_EQ(rig.offset().x, row.trackType * 0.25f);
    // The tick above plus these 599 make 10 s: 10 x 0.1 x 2 gives y = 2.
    run(rig.rt, 10 - kFrame);
    SCOPED_TRACE(testing::Message() << "trackType " << row.trackType << ", speedMagnitude " << row.speedMagnitude);
    EXPECT_FLOAT_EQ(rig.offset().x, row.after10s.x);
    EXPECT_NEAR(rig.offset().y, row.after10s.y, 1e-3f);
    EXPECT_EQ(rig.mesh->materials[0].textureOffset, (engine::Vec2{0, 0}));  // only the chosen material
  }
}

TEST(TankTreadsAnimation, ANewRateJumpsToItsOwnPositionAndZeroHoldsTheLastOne) {
  TreadRig<TankTreadsAnimation> rig;
  rig.tread->speedMagnitude = 2;
  run(rig.rt, 10);
  rig.tread->speedMagnitude = 1;
  rig.rt.tick(kFrame);
  // 10.017 s x 0.1 per second x 1: about 1, not 2 and more.
  EXPECT_NEAR(rig.offset().y, 1.0017f, 1e-3f);
  rig.tread->speedMagnitude = 0;
  const float held = rig.offset().y;
  run(rig.rt, 1);
  EXPECT_FLOAT_EQ(rig.offset().y, held);
}

TEST(tank_tread_animation, ScrollsOnlyWhenToldTheSpeed) {
  TreadRig<tank_tread_animation> rig;
  rig.tread->trackType = 2;
  rig.rt.tick(kFrame);
  EXPECT_EQ(rig.offset(), (engine::Vec2{0.5f, 0}));
  run(rig.rt, 4);
  EXPECT_EQ(rig.offset(), (engine::Vec2{0.5f, 0}));  // nobody called updateSpeed
  // No tick follows, so the call itself must write the new offset.
  rig.tread->updateSpeed(1.5f);
  // 4.017 s x 0.1 per second x a move speed of 2 x 1.5.
  EXPECT_NEAR(rig.offset().y, 1.205f, 1e-3f);
  EXPECT_FLOAT_EQ(rig.offset().x, 0.5f);
}

}  // namespace
