#include <gtest/gtest.h>

#include "combat/BulletHitbox.h"
#include "combat/HealthBar.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "fx/Effect.h"
#include "game/level/LevelFixture.h"

namespace {

class Shells : public LevelFixture {
 protected:
  // A level whose timer already runs: the player's tank at the origin, its barrel point at z 1.2.
  void openRunning(std::vector<float> enemyZ = {60}) {
    open(true);
    addPlayer();
    // The pointers keep the order of enemyZ, so enemies[0] is the tank at the first z given.
    for (float z : enemyZ) enemies.push_back(&addTank({0, 0, z}, true, 3));
    start();
    untilReady();
    manager->gameStarted = true;
  }
  Bullet& fire(engine::Vec3 at) {
    const size_t before = shells().size();
    manager->spawnBullet(at);
    EXPECT_EQ(shells().size(), before + 1);
    // The newest shell is taken from the end of the list, so this relies on spawnBullet appending.
    return *shells().back();
  }
  static int sounds(const Bullet& shell) { return shell.audioSource->playCount(); }

  std::vector<PlayerCharacter*> enemies;
};

TEST_F(Shells, FlyDownTheFiringLineAtTwentyFiveUnitsPerSecond) {
  openRunning();
  engine::GameObject& shot = *rt.instantiate(LevelManager::kShellTemplate);
  shot.transform().setPosition({2, 1, 3});
  shot.transform().setEulerAngles({0, 90, 0});
  Bullet& shell = *shot.getComponent<Bullet>();
  shell.customScaling = 2;
  shell.speed = 10;
  // customScaling and speed must be set before this call, because setup works the scaling into the
  // speed: 10 at a scaling of 2 becomes 5.
  shell.setup();
  EXPECT_FLOAT_EQ(shell.speed, 5);
  EXPECT_TRUE(shell.isSetup);
  EXPECT_EQ(shell.bulletHitbox->bullet.get(), &shell);
  EXPECT_FALSE(shell.explodeParticles->gameObject().activeSelf());
  runFor(1);
  const engine::Vec3 p = shell.bulletTransform->transform().position();
  // The shell was turned 90 degrees about y and still has to fly along the world's z. The
  // tolerance of 0.6 allows for one step more or less, which is 0.5 units.
  EXPECT_NEAR(p.z, 3 + 25, 0.6f);
  EXPECT_NEAR(p.x, 2, 1e-4f);
  EXPECT_NEAR(p.y, 1, 1e-4f);
  EXPECT_NEAR(shell.bulletHitbox->lifeTime, 1, 0.02f);
}

TEST_F(Shells, PassThroughThePlayersTank) {
  openRunning();
  // Fired from behind the player's own tank, straight through it.
  Bullet& shell = fire({0, 1, -4});
  runFor(0.5f);
  EXPECT_FALSE(shell.hasExploded);
  EXPECT_FLOAT_EQ(player->hitpoints, player->hitpointsMax);
  EXPECT_GT(shell.bulletTransform->transform().position().z, 5);
}

TEST_F(Shells, HitAnEnemyExplodeThereAndGoAwayASecondLater) {
  openRunning({20});
  Bullet& shell = fire({0, 1, 1.7f});
  engine::Ref<engine::GameObject> shot(&shell.gameObject());
  // From z 1.7 to the front face at 19 is 17.3 units, about 0.7 s of flight. After 1 s the hit has
  // happened, but the shell object still exists and can be inspected.
  runFor(1);
  ASSERT_TRUE(shell.hasExploded);
  EXPECT_FLOAT_EQ(enemies[0]->hitpoints, 2);
  EXPECT_EQ(sounds(shell), 1);
  EXPECT_FALSE(shell.bulletTransform->activeSelf());
  EXPECT_TRUE(shell.explodeParticles->gameObject().activeSelf());
  // The shell explodes at its own position in the step that met the tank's front face (z 19).
  const float at = shell.explodeParticles->transform().position().z;
  EXPECT_GE(at, 19);
  EXPECT_LT(at, 19 + 0.5f + 0.01f);
}

TEST_F(Shells, AreRemovedOneSecondAfterExploding) {
  openRunning({20});
  Bullet& shell = fire({0, 1, 1.7f});
  // The Ref turns false when the object is destroyed. The plain reference shell must not be used
  // after that, so the later loops read only the clock and explodedAt.
  engine::Ref<engine::GameObject> shot(&shell.gameObject());
  while (!shell.hasExploded) tick();
  const float explodedAt = rt.time().time;
  while (rt.time().time - explodedAt < 0.95f) tick();
  EXPECT_TRUE(shot) << "still there at 0.95 s";
  while (rt.time().time - explodedAt < 1.05f) tick();
  EXPECT_FALSE(shot) << "the whole shell object is gone at 1.05 s";
}

TEST_F(Shells, HitATankWhoseFaceArrivesAtTheStartOfTheirPath) {
  // The tank is moved in between steps so that its front face lies inside the sphere at the point
  // the next sweep starts from: the sweep must still meet it.
  openRunning();
  Bullet& shell = fire({0, 1, 1.7f});
  tick(3, 0.02f);
  ASSERT_FALSE(shell.hasExploded);
  // Where the last step's sweep ended: a step's flight behind the shell.
  const float start = shell.bulletTransform->transform().position().z - 0.5f;  // 25 units/s for 0.02 s
  // The tank's box reaches 1 unit in front of its centre.
  enemies[0]->transform().setPosition({0, 0, start + Bullet::kSweepRadius * 0.5f + 1});
  // The front face now lies half a sweep radius ahead of that point, so the sphere overlaps the
  // box before it has moved.
  tick(1, 0.02f);
  EXPECT_TRUE(shell.hasExploded);
  EXPECT_FLOAT_EQ(enemies[0]->hitpoints, 2);
}

TEST_F(Shells, MeetingTwoEnemiesInOneStepDamagesBothAndExplodesOnce) {
  open(true);
  addPlayer();
  // Both tanks stand 0.9 to the side of the firing line at the same z, so a single sweep meets
  // them together.
  PlayerCharacter& a = addTank({-0.9f, 0, 20}, true, 3);
  PlayerCharacter& b = addTank({0.9f, 0, 20}, true, 3);
  start();
  untilReady();
  manager->gameStarted = true;
  Bullet& shell = fire({0, 1, 1.7f});
  runFor(1);
  EXPECT_TRUE(shell.hasExploded);
  EXPECT_FLOAT_EQ(a.hitpoints, 2);
  EXPECT_FLOAT_EQ(b.hitpoints, 2);
  EXPECT_EQ(sounds(shell), 1);
}

TEST_F(Shells, PassThroughAVehicleThatHasExploded) {
  openRunning({30});
  PlayerCharacter& car = addCar({0, 0, 10});
  car.init();
  car.setupVehicle();
  car.explode(false);
  Bullet& shell = fire({0, 1, 1.7f});
  // 0.6 s carries the shell 15 units to about z 16.7, beyond the car at 10. The second 0.6 s takes
  // it past the tank's front face at 29.
  runFor(0.6f);
  EXPECT_FALSE(shell.hasExploded) << "its rolling body is still there, but the vehicle is gone";
  runFor(0.6f);
  EXPECT_TRUE(shell.hasExploded);
  EXPECT_FLOAT_EQ(enemies[0]->hitpoints, 2);
}

TEST_F(Shells, DestroyAVehicleOnTheFiringLine) {
  open(true);
  addPlayer();
  addTank({0, 0, 30}, true);
  PlayerCharacter& car = addCar({0, 0, 10});
  start();
  untilReady();
  manager->gameStarted = true;
  Bullet& shell = fire({0, 1, 1.7f});
  runFor(0.6f);
  EXPECT_TRUE(shell.hasExploded);
  EXPECT_TRUE(car.hasExploded);
  EXPECT_TRUE(manager->isGameOver);
}

TEST_F(Shells, MeetACarThatDrivesIntoThemWhereTheyRest) {
  // The car's front arrives while the shell sits still: every step's path lies inside the car.
  open(true);
  addPlayer();
  enemies.push_back(&addTank({0, 0, 60}, true, 3));
  PlayerCharacter& car = addCar({-5, 0, 6}, 1.2f);
  start();
  untilReady();
  manager->gameStarted = true;
  engine::Ref<Bullet> shell = &fire({0, 1, 6});
  shell->rb->setVelocity({0, 0, 0});
  // The shell is removed a second after it explodes: it is looked at while it is still there.
  const float end = rt.time().time + 3;
  while (shell && !shell->hasExploded && rt.time().time < end) tick();
  ASSERT_TRUE(shell);
  EXPECT_TRUE(shell->hasExploded);
  runFor(end - rt.time().time);
  EXPECT_TRUE(car.hasExploded);
  EXPECT_TRUE(manager->isGameOver);
  EXPECT_FALSE(GameManager::currentLevelProgress->completed);
}

TEST_F(Shells, ReactToObstaclesOnlyWhileNoAttemptRuns) {
  struct Case {
    const char* when;
    bool started, ended;
    bool explodesAtObstacle;
  } cases[] = {{"before the first shot", false, false, true},
               {"during play", true, false, false},
               {"after the end", true, true, true}};
  for (const Case& c : cases) {
    // The manager's state is static, so it is cleared before each case builds its own level.
    GameManager::shutdown();
    open(true);
    addPlayer();
    PlayerCharacter& enemy = addTank({0, 0, 20}, true, 3);
    addObstacle({0, 0, 10});
    start();
    untilReady();
    manager->gameStarted = c.started;
    Bullet& shell = fire({0, 1, 1.7f});
    if (c.ended) manager->gameOver(true, false);
    // Half a second brings the shell to about z 14.2, past the obstacle at 10 but short of the
    // tank's face at 19, so only the obstacle can have stopped it by now.
    runFor(0.5f);
    EXPECT_EQ(shell.hasExploded, c.explodesAtObstacle) << c.when;
    runFor(0.5f);
    EXPECT_TRUE(shell.hasExploded) << c.when;
    EXPECT_FLOAT_EQ(enemy.hitpoints, c.explodesAtObstacle ? 3.0f : 2.0f) << c.when;
  }
}

TEST_F(Shells, ExplodeSilentlyWhenMutedOrAskedTo) {
  openRunning();
  Bullet& quiet = fire({0, 1, 1.7f});
  quiet.explode(true, {0, 1, 2}, false);
  EXPECT_EQ(sounds(quiet), 0);
  quiet.explode(false, {0, 1, 2}, true);
  EXPECT_EQ(sounds(quiet), 0) << "a second explosion does nothing";

  // The setting is changed only after the first shell's checks, so that muting cannot be the
  // reason for that shell's silence.
  GameManager::playerData->settingsData.soundMuted = true;
  Bullet& muted = fire({0, 1, 1.7f});
  muted.explode(false, {0, 1, 2}, true);
  EXPECT_EQ(sounds(muted), 0);
  EXPECT_TRUE(muted.hasExploded);
}

}  // namespace
