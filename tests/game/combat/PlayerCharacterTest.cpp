/*
 * Checks what damage, explosions and driving do to a PlayerCharacter, and how a HealthBar resizes
 * its fill. The character tests open a level through LevelFixture and add tanks or cars. Those
 * that need the level's outcome then call start(); the others call init() themselves, and
 * setupVehicle() for cars. Damage lowers the hitpoints, and running out of them leads into the
 * explosion, which can end the level through the manager. The firing mode and the sound and
 * vibration settings are shared through GameManager, so a test sets them before the hit or
 * explosion they affect.
 */
#include <gtest/gtest.h>

#include "combat/CharacterAudioSources.h"
#include "combat/HealthBar.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "fx/Effect.h"
#include "game/level/LevelFixture.h"

namespace {

using Characters = LevelFixture;

int explosionSounds(PlayerCharacter& c) { return c.audioSources->soundExplode->playCount(); }

TEST_F(Characters, TankDamageDependsOnTheControlMode) {
  struct Case {
    bool hold;
    // From 3 hitpoints, a tap-mode hit of 1 takes 1.6, leaving 1.4 and then -0.2, which is not
    // clamped to zero. In hold mode it takes exactly 1, and the tank explodes on reaching 0, not
    // only below it.
    std::vector<float> after;  // hitpoints after each hit of 1
  } cases[] = {{false, {1.4f, -0.2f}}, {true, {2, 1, 0}}};
  open();
  for (const Case& c : cases) {
    GameManager::holdToFire = c.hold;
    PlayerCharacter& enemy = addTank({5, 0, 20}, true, 3);
    enemy.init();
    for (size_t i = 0; i < c.after.size(); ++i) {
      EXPECT_FALSE(enemy.hasExploded) << (c.hold ? "hold" : "tap") << " hit " << i;
      enemy.damageCharacter(1);
      EXPECT_NEAR(enemy.hitpoints, c.after[i], 1e-5f) << (c.hold ? "hold" : "tap") << " hit " << i;
    }
    EXPECT_TRUE(enemy.hasExploded) << (c.hold ? "hold" : "tap");
    EXPECT_EQ(explosionSounds(enemy), 1);
  }
}

TEST_F(Characters, HealthBarShowsTheRemainingShare) {
  open();
  PlayerCharacter& enemy = addTank({5, 0, 20}, true, 4);
  tick();  // the bar measures its background when it starts
  enemy.init();
  const engine::GameObject& fill = *enemy.healthBar->healthBarProgress;
  EXPECT_FLOAT_EQ(fill.transform().localScale().x, 2);
  // Hold mode takes the damage as given, so a hit of 2 leaves 2 of 4 hitpoints and halves the
  // fill's width from 2 to 1.
  GameManager::holdToFire = true;
  enemy.damageCharacter(2);
  EXPECT_FLOAT_EQ(fill.transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(fill.transform().localScale().y, 1);
}

TEST_F(Characters, ATankWithoutAHealthBarTakesDamageAndExplodes) {
  open(true);
  PlayerCharacter& enemy = addTank({5, 0, 20}, true, 2);
  // The bar is removed before init(), so both the set-up and the damage path have to cope with a
  // null one.
  enemy.healthBar = nullptr;
  enemy.init();
  enemy.damageCharacter(1);
  enemy.damageCharacter(1);
  EXPECT_TRUE(enemy.hasExploded);
}

TEST_F(Characters, OneHitDestroysAVehicleAndLosesTheLevel) {
  open(true);
  addPlayer();
  addTank({0, 0, 30}, true);
  PlayerCharacter& car = addCar({0, 0, 10});
  start();
  car.damageCharacter(1);
  EXPECT_TRUE(car.hasExploded);
  // The collider and the model go off with the explosion, while the object itself stays and can
  // still be queried.
  EXPECT_FALSE(car.collider->enabled());
  EXPECT_FALSE(car.graphics->activeSelf());
  EXPECT_EQ(explosionSounds(car), 0) << "vehicles explode silently";
  EXPECT_TRUE(manager->isGameOver);
  // A win ends the level too, so isGameOver alone would not show that this was a loss.
  EXPECT_FALSE(GameManager::currentLevelProgress->completed);
}

TEST_F(Characters, OnlyTheBossDecidesAWin) {
  open();
  addPlayer();
  PlayerCharacter& near = addTank({0, 0, 15}, true, 1);
  // The boss stands farthest out, at z 30, and is added between the other two, so being the first
  // or last tank added is not what makes it the boss.
  PlayerCharacter& boss = addTank({0, 0, 30}, true, 1);
  PlayerCharacter& other = addTank({4, 0, 20}, true, 1);
  start();
  near.damageCharacter(1);
  EXPECT_TRUE(near.hasExploded);
  EXPECT_FALSE(manager->isGameOver) << "a destroyed escort leaves the level running";
  boss.damageCharacter(1);
  EXPECT_TRUE(manager->isGameOver);
  EXPECT_TRUE(GameManager::currentLevelProgress->completed);
  EXPECT_FALSE(other.hasExploded);
}

TEST_F(Characters, ExplodesOnceAndOnlyTanksMakeASound) {
  open();
  PlayerCharacter& tank = addTank({5, 0, 20}, true);
  tank.init();
  // The argument asks for the sound. A silent explosion still counts as the one explosion, so
  // asking for sound afterwards plays nothing.
  tank.explode(false);
  EXPECT_EQ(explosionSounds(tank), 0);
  tank.explode(true);
  EXPECT_EQ(explosionSounds(tank), 0) << "a second explosion changes nothing";

  PlayerCharacter& other = addTank({-5, 0, 20}, true);
  other.init();
  GameManager::playerData->settingsData.soundMuted = true;
  other.explode(true);
  EXPECT_EQ(explosionSounds(other), 0) << "muted";
  EXPECT_TRUE(other.hasExploded);
}

TEST_F(Characters, HitsAndExplosionsPulseTheVibrationWhereTheSaveAllowsIt) {
  open();
  std::vector<int> pulses;
  rt.platform().setVibrator([&pulses](int ms) { pulses.push_back(ms); });
  GameManager::holdToFire = true;
  for (bool allowed : {true, false}) {
    pulses.clear();
    GameManager::playerData->settingsData.vibrate = allowed;
    // Each pass needs a new tank, because the one from the pass before has already exploded and
    // would not react again.
    PlayerCharacter& enemy = addTank({5, 0, 20}, true, 2);
    enemy.init();
    enemy.damageCharacter(1);  // a hit it survives
    enemy.damageCharacter(1);  // the hit that makes it explode
    enemy.explode(true);       // exploded already: nothing more
    if (allowed) {
      // Two pulses for two hits: the final hit gives the explosion's pulse alone, not a hit pulse
      // as well.
      ASSERT_EQ(pulses.size(), 2u);
      EXPECT_LT(pulses[0], pulses[1]) << "a hit is a shorter pulse than an explosion";
      EXPECT_GT(pulses[0], 0);
    } else {
      EXPECT_TRUE(pulses.empty());
    }
  }
}

TEST_F(Characters, TheExplosionFollowsTheModelAlongXOnly) {
  open();
  PlayerCharacter& tank = addTank({5, 0, 20}, true);
  tank.init();
  // The model and the effect differ on all three axes, so the result shows which one each
  // coordinate came from: x 7 from the model, y 1 and z 20 from the effect.
  tank.graphics->transform().setPosition({7, 3, 25});
  tank.explodeEffect->transform().setPosition({0, 1, 20});
  tank.explode(true);
  const engine::Vec3 at = tank.explodeEffect->transform().position();
  EXPECT_FLOAT_EQ(at.x, 7);
  EXPECT_FLOAT_EQ(at.y, 1);
  EXPECT_FLOAT_EQ(at.z, 20);
}

TEST_F(Characters, VehiclesRollTheWayTheirSpinTurns) {
  open();
  PlayerCharacter& forward = addCar({-3, 0, 10}, 1);
  PlayerCharacter& reversed = addCar({3, 0, 14}, 1, true);
  for (PlayerCharacter* c : {&forward, &reversed}) {
    c->init();
    c->setupVehicle();
  }
  // A negative spin about z rolls the body towards positive x, a positive one towards negative x.
  // The reversed car's model is also turned to face its way.
  EXPECT_FLOAT_EQ(forward.rb->angularVelocity().z, -35);
  EXPECT_FLOAT_EQ(reversed.rb->angularVelocity().z, 35);
  EXPECT_FLOAT_EQ(reversed.graphics->transform().localEulerAngles().y, 270);
  runFor(1);
  EXPECT_GT(forward.graphics->transform().position().x, -3 + 1);
  EXPECT_LT(reversed.graphics->transform().position().x, 3 - 1);
  EXPECT_NEAR(forward.graphics->transform().position().z, 10, 0.01f);
  // A body still spinning keeps its spin at the next set-up.
  const engine::Vec3 spin = forward.rb->angularVelocity();
  forward.setupVehicle();
  EXPECT_EQ(forward.rb->angularVelocity(), spin);
  // One left with a residue of spin after an explosion counts as at rest and drives again.
  forward.rb->setAngularVelocity({0.001f, -0.002f, 0.003f});
  forward.setupVehicle();
  EXPECT_FLOAT_EQ(forward.rb->angularVelocity().z, -35);
}

TEST_F(Characters, VehiclesWrapAroundTheRoad) {
  open();
  // roadDistance 10 in the template; the model sits on the body's X.
  PlayerCharacter& forward = addCar({0, 0, 10});
  PlayerCharacter& reversed = addCar({0, 0, 16}, 0, true);
  for (PlayerCharacter* c : {&forward, &reversed}) {
    c->init();
    c->setupVehicle();
  }
  forward.rb->setPosition({10, 0.5f, 10});
  // The body is still half a unit short of the road's end, but its model stands at -10, and the
  // car must wrap all the same.
  reversed.rb->setPosition({-9.5f, 0.5f, 16});
  reversed.graphics->transform().setPosition({-10, 0, 16});
  // The forward model is placed after the frame; the reversed one is held where it was put.
  forward.lateUpdate();
  forward.fixedUpdate();
  reversed.fixedUpdate();
  EXPECT_FLOAT_EQ(forward.rb->position().x, -10);
  EXPECT_FLOAT_EQ(forward.rb->position().y, 0);
  EXPECT_FLOAT_EQ(forward.rb->position().z, 10);
  // The reversed car re-enters 0.8 beyond the road distance, while the forward one lands exactly
  // on it. Both drop from height 0.5 to 0.
  EXPECT_NEAR(reversed.rb->position().x, 10.8f, 1e-5f);
  EXPECT_FLOAT_EQ(reversed.rb->position().y, 0);
}

TEST_F(Characters, TorqueDrivenVehiclesGetAnImpulseAfterEveryFrameWithNoCooldown) {
  open();
  PlayerCharacter& car = addCar({0, 0, 10});
  car.vehicle->useTorque = true;
  car.vehicle->torqueCD = 0;
  car.init();
  car.setupVehicle();
  for (int i = 0; i < 30; ++i) tick();
  // Every frame zeroes the body's motion before the next impulse, so it never gets far.
  EXPECT_NEAR(car.rb->position().x, 0, 0.5f);
  EXPECT_FLOAT_EQ(car.rb->angularDrag, 3.5f);
}

// The fill sits inside the background's frame and empties from its left end; what is left of it
// never reaches past the frame, whatever the progress.
TEST(HealthBar, EmptiesFromTheLeftInsideItsFrame) {
  engine::Runtime rt(KESTRAVA_SOURCE_DIR "/tests/game/level/fixtures");
  engine::GameObject& bar = rt.createObject("Bar");
  auto& health = bar.addComponent<HealthBar>();
  engine::GameObject& back = rt.createObject("Back", &bar);
  engine::GameObject& fill = rt.createObject("Fill", &bar);
  back.transform().setLocalPosition({0.5f, 0, 0});
  back.transform().setLocalScale({2, 0.2f, 0.1f});
  fill.transform().setLocalScale({2, 0.16f, 0.4f});
  health.healthBarBG = &back;
  health.healthBarProgress = &fill;
  // Both parts must be assigned before this tick, in which the bar starts and measures its
  // background; setProgress() relies on that measurement.
  rt.tick(1.0f / 60);
  // The local position is the fill's centre, so each edge lies half the width away from it.
  const auto left = [&] { return fill.transform().localPosition().x - fill.transform().localScale().x / 2; };
  const auto right = [&] { return fill.transform().localPosition().x + fill.transform().localScale().x / 2; };
  // A border of 0.02 all round: the frame's inside runs from -0.48 to 1.48.
  struct Case {
    float progress, width;
  };
  // The background spans -0.5 to 1.5, and the border leaves 1.96 of its width of 2. At progress
  // 0.5 the fill is 0.98 wide, so its centre must move to 0.01 to keep the left edge at -0.48.
  // Progress outside 0 to 1 is clamped: -0.6 gives no width and 1.5 the full 1.96.
  for (Case c : {Case{1, 1.96f}, Case{0.5f, 0.98f}, Case{0.25f, 0.49f}, Case{0, 0}, Case{-0.6f, 0}, Case{1.5f, 1.96f}}) {
    health.setProgress(c.progress);
    EXPECT_NEAR(fill.transform().localScale().x, c.width, 1e-5f) << c.progress;
    EXPECT_NEAR(left(), -0.48f, 1e-5f) << c.progress;
    EXPECT_LE(right(), 1.48f + 1e-5f) << c.progress;
  }
  // Progress changes the width alone; height and depth stay as they were set above.
  EXPECT_FLOAT_EQ(fill.transform().localScale().y, 0.16f);
  EXPECT_FLOAT_EQ(fill.transform().localScale().z, 0.4f);
  health.setScaling(3);
  EXPECT_FLOAT_EQ(bar.transform().localScale().x, 3);
}

}  // namespace
