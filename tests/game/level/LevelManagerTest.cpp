/*
 * Takes LevelManager through whole attempts at a level: set-up, the delay before shots, the timer,
 * pausing, winning or losing, the locked end screen, retrying and leaving. A typical test opens a
 * fixture scene, adds the actors and then creates the driver, in that order, because the driver
 * gathers the characters and picks the boss while it is being created. After that it ticks the
 * runtime and reads the driver, the shared GameManager state, the save file and the recorded
 * analytics. Boss choice, scoring and the end buttons run as tables of cases, and a derived
 * fixture adds an audio manager to follow the sounds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "audio/AudioManager.h"
#include "combat/CharacterAudioSources.h"
#include "combat/HealthBar.h"
#include "combat/SpawnPoint.h"
#include "core/LEVELS.h"
#include "core/save/SaveCodec.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "fx/Effect.h"
#include "engine/ui/Text.h"
#include "game/level/LevelFixture.h"
#include "level/TutorialText.h"
#include "ui/common/DialogBox.h"

namespace {

using LevelDriver = LevelFixture;

TEST_F(LevelDriver, SetUpNamesTheLevelAfterItsSceneAndMakesItCurrent) {
  open();
  addPlayer();
  addTank({0, 0, 20}, true);
  start();
  // Scene L_12 gives the level ID A12, while the player data keeps the whole scene path as the
  // last level played.
  EXPECT_EQ(manager->levelID, "A12");
  EXPECT_EQ(GameManager::currentLevelData, LEVELS::getLevelData("A12"));
  EXPECT_EQ(GameManager::currentLevelProgress->levelID, "A12");
  EXPECT_EQ(GameManager::playerData->lastLevelPlayed, "Scenes/Levels/L_12");
  EXPECT_EQ(LevelManager::instance.get(), manager);
}

struct BossCase {
  std::vector<float> enemyZ;
  int boss;  // index into enemyZ, -1 for none
};
// GoogleTest finds this overload through the argument's namespace and prints the row in failure
// messages, so it has to stay beside BossCase.
void PrintTo(const BossCase& c, std::ostream* os) {
  *os << "enemies at z";
  for (float z : c.enemyZ) *os << ' ' << z;
}

class BossChoice : public LevelFixture, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossChoice, IsTheEnemyFurthestAlongZFirstOnTies) {
  open();
  addPlayer();
  std::vector<PlayerCharacter*> enemies;
  // Enemies are placed in the order of the row, which is what decides a tie.
  for (float z : GetParam().enemyZ) enemies.push_back(&addTank({0, 0, z}, true));
  // The car belongs to the driver's list of vehicles and must not be counted among the enemies, as
  // the two sizes below check.
  PlayerCharacter& car = addCar({0, 0, 5});
  // A stale flag from the scene does not survive set-up.
  enemies.front()->isBoss = true;
  start();
  int bosses = 0;
  for (size_t i = 0; i < enemies.size(); ++i) {
    EXPECT_EQ(enemies[i]->isBoss, static_cast<int>(i) == GetParam().boss) << "enemy " << i;
    bosses += enemies[i]->isBoss;
  }
  EXPECT_EQ(bosses, GetParam().boss >= 0 ? 1 : 0);
  EXPECT_EQ(manager->enemyCharacters.size(), enemies.size());
  ASSERT_EQ(manager->vehicleCharacters.size(), 1u);
  EXPECT_EQ(manager->vehicleCharacters[0].get(), &car);
}

// In {30, 12, 30} the later 30 does not replace the first, so index 0 wins; in {12, 30, 30} it is
// index 1. A lone enemy at z -3 gives no boss at all.
INSTANTIATE_TEST_SUITE_P(Cases, BossChoice,
                         ::testing::Values(BossCase{{10, 30}, 1}, BossCase{{30, 10}, 0}, BossCase{{30, 12, 30}, 0},
                                           BossCase{{12, 30, 30}, 1}, BossCase{{-3}, -1}));

TEST_F(LevelDriver, RefusesShotsForATenthOfASecondAfterSetUpAndAfterARetry) {
  open();
  addPlayer();
  addTank({0, 0, 20}, true);
  start();
  manager->playerAttack();
  EXPECT_TRUE(shells().empty());
  // Time moves in whole frames: 0.09 s is 5 frames (0.083 s), still too early, and the next 0.03 s
  // adds 2 more, reaching 0.117 s.
  runFor(0.09f);
  manager->playerAttack();
  EXPECT_TRUE(shells().empty());
  runFor(0.03f);
  manager->playerAttack();
  EXPECT_EQ(shells().size(), 1u);

  manager->retry();
  tick();
  EXPECT_TRUE(shells().empty()) << "a retry removes the shells in flight";
  manager->playerAttack();
  // With the tick above this makes 5 frames (0.083 s) since the retry; the 0.05 s below adds 3,
  // for 0.133 s. The delay is therefore counted from the retry and not from set-up.
  runFor(0.07f);
  manager->playerAttack();
  EXPECT_TRUE(shells().empty());
  runFor(0.05f);
  manager->playerAttack();
  EXPECT_EQ(shells().size(), 1u);
}

TEST_F(LevelDriver, FiresHalfAUnitDownTheFiringLineFromTheBarrel) {
  open();
  addPlayer();
  addTank({0, 0, 40}, true);
  start();
  // The barrel points sideways; the shell still starts straight ahead of its tip and flies along +Z.
  player->bulletSpawnPoint->transform().setLocalEulerAngles({0, 90, 0});
  untilReady();
  manager->playerAttack();
  ASSERT_EQ(shells().size(), 1u);
  const engine::Vec3 barrel = player->bulletSpawnPoint->transform().position();
  const engine::Vec3 at = shells()[0]->bulletTransform->transform().position();
  EXPECT_FLOAT_EQ(at.x, barrel.x);
  EXPECT_FLOAT_EQ(at.y, barrel.y);
  EXPECT_FLOAT_EQ(at.z, barrel.z + 0.5f);
  runFor(0.5f);
  const engine::Vec3 later = shells()[0]->bulletTransform->transform().position();
  // 12.5 units in half a second is 25 a second. One frame of flight is about 0.42 units, which the
  // tolerance of 0.6 covers.
  EXPECT_NEAR(later.z - at.z, 12.5f, 0.6f);
  EXPECT_NEAR(later.x, at.x, 1e-4f);
}

TEST_F(LevelDriver, TimerRunsFromTheFirstShotAndHidesTheTutorial) {
  open();
  addPlayer();
  addTank({0, 0, 60}, true);
  engine::GameObject& tutorial = rt.createObject("Tutorial");
  auto& hint = tutorial.addComponent<TutorialText>();
  hint.upperText = &rt.createObject("Upper", &tutorial).addComponent<engine::Text>();
  hint.lowerText = &rt.createObject("Lower", &tutorial).addComponent<engine::Text>();
  // Set-up must empty text that the scene left in the upper line, since the hint is written in the
  // lower one.
  hint.upperText->text = "left over";
  start();
  EXPECT_EQ(hint.upperText->text, "");
  EXPECT_EQ(hint.lowerText->text, "TAP TO FIRE!");
  // Waiting costs the player nothing: after a second without a shot the clock is still exactly 0,
  // and it then counts from the shot, with about one frame of tolerance.
  runFor(1);
  EXPECT_FALSE(manager->gameStarted);
  EXPECT_EQ(manager->timePassed, 0);
  EXPECT_TRUE(tutorial.activeSelf());
  manager->playerAttack();
  EXPECT_TRUE(manager->gameStarted);
  EXPECT_FALSE(tutorial.activeSelf());
  runFor(0.5f);
  EXPECT_NEAR(manager->timePassed, 0.5f, 0.02f);
}

TEST_F(LevelDriver, HintNamesHoldToFireAndIsHiddenOnACompletedLevel) {
  open(true);
  // Set before start(), because the driver decides during set-up whether the hint is shown. The
  // text is filled in even though the object ends up hidden, and the upper line is left unassigned
  // here.
  GameManager::LoadLevelProgress("A12")->completed = true;
  addPlayer();
  addTank({0, 0, 20}, true);
  engine::GameObject& tutorial = rt.createObject("Tutorial");
  auto& hint = tutorial.addComponent<TutorialText>();
  hint.lowerText = &rt.createObject("Lower", &tutorial).addComponent<engine::Text>();
  start();
  EXPECT_EQ(hint.lowerText->text, "HOLD TO FIRE!");
  EXPECT_FALSE(tutorial.activeSelf());
}

// Both times are whole seconds. Tapping with a target of 18, 18 x 0.6 = 10.8 rounds to 11; the
// two-star times in the table fit 1.2 times the three-star time, so 13.2 gives 13. Holding keeps
// 18, and 21.6 gives 22. Rounding can make the two meet on a short target: 4 gives 2.4, so 2, and
// then 2.4 again, so 2.
TEST(LevelTargets, AreSixTenthsOfTheTargetWhenTapping) {
  struct Case {
    float target;
    bool hold;
    int three, two;
  } cases[] = {{4, false, 2, 2}, {4, true, 4, 5},   {7, false, 4, 5},   {7, true, 7, 8},
               {5, false, 3, 4}, {5, true, 5, 6},   {18, false, 11, 13}, {18, true, 18, 22},
               {31, false, 19, 23}, {31, true, 31, 37}};
  for (const Case& c : cases) {
    const int three = LevelManager::threeStarTarget(c.target, c.hold);
    EXPECT_EQ(three, c.three) << c.target << (c.hold ? " hold" : " tap");
    EXPECT_EQ(LevelManager::twoStarTarget(three), c.two) << c.target << (c.hold ? " hold" : " tap");
  }
}

// A player must see two different times for the second and the third star on every level.
TEST(LevelTargets, DifferForTwoAndThreeStarsOnEveryLevelInBothModes) {
  // No fixture prepares this test, so it rebuilds the level table before reading it. The
  // comparison below is strict: a level with a target of 4 s would fail it when tapping, with 2 s
  // for both stars.
  LEVELS::rebuild();
  for (const auto& level : LEVELS::getLevelsData())
    for (bool hold : {false, true}) {
      const int three = LevelManager::threeStarTarget(level->timerTarget, hold);
      EXPECT_LT(three, LevelManager::twoStarTarget(three)) << level->levelID << (hold ? " hold" : " tap");
    }
}

// A12 has a target of 15 s: tapping, the three-star time is 9 s and the two-star time 11 s.
struct WinCase {
  const char* name;
  // This and the next two fields are the stored record before the win, with -1 as the best time of
  // a level not yet beaten; time is that of the new attempt.
  bool completed;
  int stars;
  float best;
  float time;
  // Objectives met for the first time: 0 is beating the level, 1 the two-star time, 2 the
  // three-star time.
  std::vector<int> newObjectives;
  int starsAfter;
  // Coins gained by this win. Objective 0 pays 5, 1 pays 2 and 2 pays 3, so {0, 1} gives 7 and {1,
  // 2} gives 5.
  int coins;
  float bestAfter;
};
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

class WinScoring : public LevelFixture, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinScoring, GivesStarsCoinsBestTimeAndNewObjectives) {
  const WinCase& c = GetParam();
  open();
  // The record is shared: it is filled in before the driver starts, gameOver updates the same
  // object, and the results are read back through it.
  auto record = GameManager::LoadLevelProgress("A12");
  record->completed = c.completed;
  record->numStars = c.stars;
  record->result = c.best;
  const int coinsBefore = GameManager::playerData->profileData.numCoins;
  addPlayer();
  addTank({0, 0, 20}, true);
  start();
  // Sets the clock directly instead of playing that long; gameOver scores whatever timePassed
  // holds.
  manager->timePassed = c.time;
  manager->gameOver(true, false);

  EXPECT_EQ(manager->lastNewObjectives, c.newObjectives);
  EXPECT_EQ(record->numStars, c.starsAfter);
  EXPECT_TRUE(record->completed);
  EXPECT_FLOAT_EQ(record->result, c.bestAfter);
  EXPECT_EQ(GameManager::playerData->profileData.numCoins - coinsBefore, c.coins);
  // Decodes the file itself, which shows that gameOver has already written the win to disk and not
  // just changed it in memory.
  PlayerData saved = SaveCodec::decode(TempDir::read(savePath()));
  auto stored = saved.getLevelProgress("A12");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(*stored, *record);
  EXPECT_EQ(saved.profileData.numCoins, GameManager::playerData->profileData.numCoins);
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(analytics->events[0], std::make_pair(engine::ProgressionStatus::Complete, std::string("A12")));
}

// 9.0004 s is rounded to 9.000 before it is compared and stored, so it meets the 9 s target. A
// slower win takes nothing away: 12 s after a best of 8 s keeps three stars and 8 s. Stars already
// held are not paid again, so going from two to three pays 3 coins.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinScoring,
    ::testing::Values(
        // The first win pays the five coins shown beside "Beat the level" as well.
        WinCase{"FirstWinUnderThreeStars", false, 0, -1, 8.5f, {0, 1, 2}, 3, 10, 8.5f},
        WinCase{"FirstWinBetweenTargets", false, 0, -1, 10, {0, 1}, 2, 7, 10},
        WinCase{"FirstWinSlow", false, 0, -1, 30, {0}, 1, 5, 30},
        WinCase{"RoundedToThousandthsMeetsTheTarget", false, 0, -1, 9.0004f, {0, 1, 2}, 3, 10, 9},
        WinCase{"OneStarThenThreeStarTime", true, 1, 20, 8, {1, 2}, 3, 5, 8},
        WinCase{"TwoStarsThenBetweenTargets", true, 2, 10.5f, 10, {}, 2, 0, 10},
        WinCase{"TwoStarsThenThreeStarTime", true, 2, 10.5f, 9, {2}, 3, 3, 9},
        WinCase{"ThreeStarsPaysNoMore", true, 3, 8, 7, {}, 3, 0, 7},
        WinCase{"SlowerThanTheBestKeepsIt", true, 3, 8, 12, {}, 3, 0, 8}),
    [](const ::testing::TestParamInfo<WinCase>& c) { return std::string(c.param.name); });

TEST_F(LevelDriver, HoldingToFireTheTargetsAreTheFullTime) {
  open(true);
  addPlayer();
  addTank({0, 0, 20}, true);
  start();
  // Just under A12's full 15 s, but well over the 9 s that tapping would demand for three stars.
  manager->timePassed = 14.9f;
  manager->gameOver(true, false);
  EXPECT_EQ(GameManager::currentLevelProgress->numStars, 3);
}

TEST_F(LevelDriver, ALossBlowsEverythingUpSilentlyAndSavesNothing) {
  open();
  addPlayer();
  PlayerCharacter& enemy = addTank({0, 0, 30}, true);
  PlayerCharacter& car = addCar({6, 0, 12});
  start();
  untilReady();
  manager->playerAttack();
  manager->playerAttack();
  // At 25 units a second, three frames carry the shells about 1.25 units, far short of the car at
  // z 12 and the enemy at z 30. The explosions checked below therefore come from gameOver and not
  // from hits.
  tick(3);
  ASSERT_EQ(shells().size(), 2u);
  // Taken after set-up, so that any difference found later in the file would be the work of the
  // loss.
  const auto saveBefore = TempDir::read(savePath());
  const int coinsBefore = GameManager::playerData->profileData.numCoins;

  manager->gameOver(false, false);
  EXPECT_TRUE(manager->isGameOver);
  EXPECT_FALSE(manager->gameStarted);
  for (Bullet* shell : shells()) {
    EXPECT_TRUE(shell->hasExploded);
    EXPECT_EQ(shell->audioSource->playCount(), 0);
  }
  for (PlayerCharacter* c : {player, &enemy, &car}) {
    EXPECT_TRUE(c->hasExploded) << c->gameObject().name();
    EXPECT_EQ(c->audioSources->soundExplode->playCount(), 0) << c->gameObject().name();
    EXPECT_FALSE(c->collider->enabled());
  }
  EXPECT_FALSE(enemy.healthBar->gameObject().activeSelf());
  EXPECT_FALSE(GameManager::currentLevelProgress->completed);
  EXPECT_EQ(GameManager::playerData->profileData.numCoins, coinsBefore);
  EXPECT_EQ(TempDir::read(savePath()), saveBefore);
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(analytics->events[0], std::make_pair(engine::ProgressionStatus::Fail, std::string("A12")));
  // Only the first end of an attempt counts.
  manager->gameOver(true, false);
  EXPECT_FALSE(GameManager::currentLevelProgress->completed);
  EXPECT_EQ(analytics->events.size(), 1u);
}

// The end screens' buttons, each with what it does once the lock is over.
enum class Press { Retry, SmallRetry, Next, LevelSelect, Close };
struct EndButton {
  const char* name;
  Press press;
  const char* sceneAfter;  // null: the attempt starts again in the same scene
};
void PrintTo(const EndButton& b, std::ostream* os) { *os << b.name; }

// Calls the driver's method for the button directly, without any interface object. Returning the
// void call ends each case, so none falls through; a new Press value needs a case of its own or
// the press does nothing.
void press(LevelManager& manager, Press button) {
  switch (button) {
    case Press::Retry: return manager.retry();
    case Press::SmallRetry: return manager.retrySmallBtnPressed();
    case Press::Next: return manager.nextLevel();
    case Press::LevelSelect: return manager.exit();
    case Press::Close: return manager.exitSmall();
  }
}

class EndScreenLock : public LevelFixture, public ::testing::WithParamInterface<EndButton> {};

TEST_P(EndScreenLock, ButtonsActOnlyFourTenthsOfASecondAfterTheEnd) {
  open();
  addPlayer();
  addTank({0, 0, 30}, true);
  start();
  untilReady();
  manager->timePassed = 3;
  manager->gameOver(true, false);
  const float endedAt = rt.time().time;
  // Just before 0.4 s: a press is ignored, not queued.
  while (rt.time().time - endedAt < 0.38f) tick();
  EXPECT_TRUE(manager->buttonsLocked());
  press(*manager, GetParam().press);
  // Had the early press been kept for later, the scene or the end state would change in one of
  // these two frames, before the second press.
  tick();
  EXPECT_TRUE(manager->isGameOver);
  EXPECT_EQ(rt.activeScenePath(), "Scenes/Levels/L_12");
  tick();
  // Now just past 0.4 s (0.417 s at 60 frames a second).
  ASSERT_LT(rt.time().time - endedAt, 0.42f);
  EXPECT_FALSE(manager->buttonsLocked());
  const char* sceneAfter = GetParam().sceneAfter;
  press(*manager, GetParam().press);
  if (!sceneAfter) {
    EXPECT_FALSE(manager->isGameOver);
    // A restarted attempt goes through the delay before shots again.
    EXPECT_FALSE(manager->gameReady);
    return;
  }
  // Gives the scene change one frame to be carried out before the path is read.
  tick();
  EXPECT_EQ(rt.activeScenePath(), sceneAfter);
}

// Both retry buttons restart in place, and both ways out lead to the level select. The function at
// the end names each instance after its row; GoogleTest requires such names to be unique and
// without spaces.
INSTANTIATE_TEST_SUITE_P(Buttons, EndScreenLock,
                         ::testing::Values(EndButton{"Retry", Press::Retry, nullptr},
                                           EndButton{"SmallRetry", Press::SmallRetry, nullptr},
                                           EndButton{"Next", Press::Next, "Scenes/Levels/L_13"},
                                           EndButton{"LevelSelect", Press::LevelSelect, "Scenes/LevelSelect"},
                                           EndButton{"Close", Press::Close, "Scenes/LevelSelect"}),
                         [](const ::testing::TestParamInfo<EndButton>& b) { return std::string(b.param.name); });

TEST_F(LevelDriver, RetryRestoresTheCharactersAndTheTimetables) {
  open();
  addPlayer();
  PlayerCharacter& enemy = addTank({0, 0, 30}, true);
  PlayerCharacter& car = addCar({-4, 0, 12}, 1);
  engine::GameObject& spawnObject = rt.createObject("SpawnPoint");
  auto& spawn = spawnObject.addComponent<SpawnPoint>();
  // A single entry at 0.5 s: after 1.5 s it has been requested once and the timetable has run out,
  // so the restart after the retry can be told apart.
  spawn.spawnTimings = {0.5f};
  start();
  runFor(1.5f);
  const float carStartX = -4 - 0.8f + 0.8f;
  EXPECT_EQ(spawn.requestCount(), 1);
  EXPECT_FALSE(spawn.timetableRunning());
  // The car has to be clearly away from its start, or finding it back at X = -4 after the retry
  // would prove nothing.
  EXPECT_GT(car.graphics->transform().position().x, carStartX + 1);

  // 1.9 of the enemy's 3 hitpoints: it is hurt but not destroyed, so the retry has to heal a
  // damaged character as well as bring back the exploded car.
  enemy.damageCharacter(1.9f);
  car.damageCharacter(1);
  ASSERT_TRUE(car.hasExploded);
  ASSERT_TRUE(manager->isGameOver);
  // Gets past the 0.4 s button lock; an earlier retry() would be ignored.
  runFor(0.5f);
  manager->retry();
  for (PlayerCharacter* c : {player, &enemy, &car}) {
    EXPECT_FALSE(c->hasExploded) << c->gameObject().name();
    EXPECT_FLOAT_EQ(c->hitpoints, c->hitpointsMax) << c->gameObject().name();
    EXPECT_TRUE(c->collider->enabled()) << c->gameObject().name();
    EXPECT_TRUE(c->graphics->activeSelf()) << c->gameObject().name();
  }
  EXPECT_TRUE(enemy.healthBar->gameObject().activeSelf());
  EXPECT_TRUE(enemy.isBoss);
  EXPECT_NEAR(car.graphics->transform().position().x, carStartX, 1e-4f);
  EXPECT_EQ(spawn.requestCount(), 0);
  EXPECT_TRUE(spawn.timetableRunning());
  EXPECT_FALSE(manager->isGameOver);
  EXPECT_EQ(manager->timePassed, 0);
}

TEST_F(LevelDriver, ExplosionsRunFastWhileWarmingUpAndAfterARetryThenAtNormalSpeedTwoSecondsLater) {
  open();
  addPlayer();
  PlayerCharacter& enemy = addTank({0, 0, 30}, true);
  start();
  const auto speed = [](const PlayerCharacter& c) {
    return c.explodeEffect->gameObject().getComponent<engine::ParticleSystem>()->simulationSpeed();
  };
  // Yields -1 when the object does not exist, so a missing warm-up effect fails the comparison
  // instead of dereferencing null.
  const auto warmUpSpeed = [this](const char* name) {
    engine::GameObject* o = rt.find(name, true);
    return o ? o->getComponent<engine::ParticleSystem>()->simulationSpeed() : -1.0f;
  };
  EXPECT_EQ(speed(*player), 8);
  EXPECT_EQ(speed(enemy), 8);
  EXPECT_EQ(warmUpSpeed("TankExplodeParticles"), 8);
  EXPECT_EQ(warmUpSpeed("HugeExplodeParticles"), 7);
  // This wait and the 0.2 s after it put one check on each side of the two-second mark, at 1.9 s
  // and 2.1 s.
  runFor(1.9f);
  EXPECT_EQ(speed(enemy), 8);
  runFor(0.2f);
  EXPECT_EQ(speed(*player), 1);
  EXPECT_EQ(speed(enemy), 1);

  manager->gameOver(false, false);
  runFor(0.5f);
  manager->retry();
  // A retry uses 100 instead of the 8 of set-up and starts a new two-second wait.
  EXPECT_EQ(speed(*player), 100);
  EXPECT_EQ(speed(enemy), 100);
  runFor(1.9f);
  EXPECT_EQ(speed(enemy), 100);
  runFor(0.2f);
  EXPECT_EQ(speed(*player), 1);
  EXPECT_EQ(speed(enemy), 1);
}

TEST_F(LevelDriver, PauseStopsTimeAndTheNextShotResumesIt) {
  open();
  addPlayer();
  addTank({0, 0, 30}, true);
  start();
  untilReady();
  manager->pauseGame(true, false);
  EXPECT_TRUE(manager->gamePaused);
  EXPECT_EQ(rt.time().timeScale, 0);
  // One press does both jobs: it lifts the pause, returning the time scale to 1, and fires its
  // shell in the same call.
  manager->playerAttack();
  EXPECT_FALSE(manager->gamePaused);
  EXPECT_EQ(rt.time().timeScale, 1);
  EXPECT_EQ(shells().size(), 1u);
}

TEST_F(LevelDriver, NextLevelLoadsTheFollowingSceneAndSavesFirst) {
  open();
  addPlayer();
  addTank({0, 0, 30}, true);
  start();
  manager->timePassed = 3;
  manager->gameOver(true, false);
  runFor(0.5f);
  // Changed after gameOver has already saved the win, so finding 77 in the file proves that
  // nextLevel writes a save of its own.
  GameManager::playerData->profileData.xp = 77;
  manager->nextLevel();
  EXPECT_EQ(SaveCodec::decode(TempDir::read(savePath())).profileData.xp, 77);
  tick();
  EXPECT_EQ(rt.activeScenePath(), "Scenes/Levels/L_13");
}

TEST_F(LevelDriver, NextLevelAfterTheLastLevelGoesToTheLevelSelect) {
  open(false, "Scenes/Levels/L_46");
  addPlayer();
  addTank({0, 0, 30}, true);
  start();
  manager->gameOver(true, false);
  runFor(0.5f);
  manager->nextLevel();
  tick();
  EXPECT_EQ(rt.activeScenePath(), "Scenes/LevelSelect");
  // L_46 is the last level, so the log has to name the following scene that was asked for, while
  // the player lands in the level select.
  EXPECT_TRUE(rt.log().contains("Scenes/Levels/L_47"));
}

TEST_F(LevelDriver, CloseLeavesForTheLevelSelectAtOnceDuringPlay) {
  open();
  addPlayer();
  addTank({0, 0, 30}, true);
  start();
  const auto saveBefore = TempDir::read(savePath());
  // No waiting here: the 0.4 s lock belongs to the end screen and does not hold a button during
  // play. The save file must come out byte for byte the same.
  manager->exitSmall();
  tick();
  EXPECT_EQ(rt.activeScenePath(), "Scenes/LevelSelect");
  EXPECT_EQ(TempDir::read(savePath()), saveBefore);
}

TEST_F(LevelDriver, ReadiesTheLevelAfterAFifthOfASecond) {
  open();
  addPlayer();
  addTank({0, 0, 30}, true);
  engine::GameObject& ui = rt.createObject("UI");
  ui.setActive(false);
  engine::GameObject& garbage = rt.createObject("Garbage");
  garbage.setActive(false);
  // Built by hand because start() does not assign the UI and garbage objects. The batch holds back
  // the creation call until both references are set, and set-up needs them in that call.
  rt.beginCreationBatch();
  manager = &rt.createObject("LevelManager").addComponent<LevelManager>();
  manager->playerCharacter = player;
  manager->UI = &ui;
  manager->garbageObjects = &garbage;
  rt.endCreationBatch();
  EXPECT_TRUE(garbage.activeSelf());
  // The warm-up shell waits under the garbage object.
  EXPECT_EQ(garbage.getComponentsInChildren<Bullet>(true).size(), 1u);
  // 0.15 s and then 0.25 s after creation lie on either side of the fifth of a second, when the UI
  // appears.
  runFor(0.15f);
  EXPECT_FALSE(ui.activeSelf());
  EXPECT_TRUE(manager->initDelayPending);
  runFor(0.1f);
  EXPECT_TRUE(ui.activeSelf());
  EXPECT_FALSE(manager->initDelayPending);
  // One frame later the garbage object has been removed, together with the warm-up shell under it.
  tick();
  EXPECT_EQ(rt.find("Garbage", true), nullptr);
}

}  // namespace

TEST_F(LevelDriver, ADialogBoxOrLoadingCoverUnderTheDriverHoldsTheStartButNotTheShot) {
  open();
  addPlayer();
  addTank({0, 0, 30}, true);
  start();
  untilReady();
  struct Case {
    const char* name;
    bool dialog;
  } cases[] = {{"dialog box", true}, {"loading cover", false}};
  for (const Case& c : cases) {
    // The blocker sits two levels below the driver, so the search has to look past direct
    // children. The holder also lets the test hide the blocker without touching it.
    engine::GameObject& holder = rt.createObject("Holder", &manager->gameObject());
    // The two are recognised differently: a dialog box by its component, a loading cover by the
    // name of its object.
    engine::GameObject& blocker = rt.createObject(c.dialog ? "Box" : LevelManager::kLoadingObjectName, &holder);
    if (c.dialog) blocker.addComponent<DialogBox>();
    const size_t before = shells().size();
    manager->playerAttack();
    EXPECT_EQ(shells().size(), before + 1) << c.name;
    EXPECT_FALSE(manager->gameStarted) << c.name;
    // An inactive one holds nothing.
    holder.setActive(false);
    manager->playerAttack();
    EXPECT_TRUE(manager->gameStarted) << c.name;
    // Removes the blocker and begins a new attempt, so that the next case again starts with
    // gameStarted false and shots accepted.
    rt.destroy(&holder);
    manager->retry();
    untilReady();
  }
}

TEST_F(LevelDriver, ClosingADialogBoxLetsAPausedLevelRunAndStart) {
  open();
  addPlayer();
  addTank({0, 0, 30}, true);
  start();
  untilReady();
  rt.beginCreationBatch();
  auto& box = rt.createObject("Box", &manager->gameObject()).addComponent<DialogBox>();
  rt.endCreationBatch();
  manager->pauseGame(true, false);
  box.exit();
  EXPECT_FALSE(manager->gamePaused);
  EXPECT_EQ(rt.time().timeScale, 1);
  // A frame passes between closing and firing; the shot then starts the level, so the closed box
  // no longer holds it back.
  tick();
  manager->playerAttack();
  EXPECT_TRUE(manager->gameStarted);
}

TEST_F(LevelDriver, ACoinBalanceAtTheLargestIntStaysThereAfterAWin) {
  open();
  // The 10 coins would go 6 past the largest int. Signed overflow is undefined in C++, so the sum
  // has to stop at INT_MAX, and that value must survive the save as well.
  GameManager::playerData->profileData.numCoins = INT_MAX - 4;
  addPlayer();
  addTank({0, 0, 20}, true);
  start();
  manager->timePassed = 1;
  manager->gameOver(true, false);  // a first three-star win pays 10
  EXPECT_EQ(GameManager::playerData->profileData.numCoins, INT_MAX);
  EXPECT_EQ(SaveCodec::decode(TempDir::read(savePath())).profileData.numCoins, INT_MAX);
}

// The audio manager hears the level: music from set-up, the cannon, the end and the buttons.
class LevelSounds : public LevelFixture {
 protected:
  AudioManager& addAudio() {
    // The batch delays the manager's creation call until its music source and eight effect sources
    // are in place.
    rt.beginCreationBatch();
    engine::GameObject& root = rt.createObject("AudioManager");
    audio = &root.addComponent<AudioManager>();
    audio->musicSource = &rt.createObject("Music", &root).addComponent<engine::AudioSource>();
    for (int i = 0; i < 8; ++i)
      audio->soundSources.emplace_back(&rt.createObject("Sound", &root).addComponent<engine::AudioSource>());
    rt.endCreationBatch();
    return *audio;
  }
  // The effects played so far, each as its volume and pitch.
  std::vector<std::pair<float, float>> effects() const {
    std::vector<std::pair<float, float>> out;
    // Relies on effects taking the sources in order from index 0, and on the tests playing fewer
    // than the eight there are; the longest list here has four.
    for (int i = 0; i < audio->nextSoundSource(); ++i)
      out.emplace_back(audio->soundSources[static_cast<size_t>(i)]->volume,
                       audio->soundSources[static_cast<size_t>(i)]->pitch);
    return out;
  }
  AudioManager* audio = nullptr;
};

using Effects = std::vector<std::pair<float, float>>;
// Each sound is identified by its volume and pitch alone, so these four pairs must stay different
// from one another.
const std::pair<float, float> kCannon{0.125f, 1}, kTap{0.75f, 0.4f}, kDefeat{0.5f, 1}, kVictory{1, 1};

TEST_F(LevelSounds, MusicFromSetUpCannonAtEveryShotDefeatAtALossThenTapAndMusicOnRetry) {
  open();
  addPlayer();
  addTank({0, 0, 30}, true);
  start();
  // Placed after the level driver, as in the level scenes: the level is current, no menu music.
  addAudio();
  const MusicTracks track = GameManager::currentLevelData->musicID;
  // The music waits for the same fifth of a second as the rest of the level: still muted at 0.15
  // s, playing at 0.25 s.
  runFor(0.15f);
  EXPECT_EQ(audio->currentTrackID, MusicTracks::MUTED);
  runFor(0.1f);
  EXPECT_EQ(audio->currentTrackID, track);
  EXPECT_EQ(audio->musicSource->playCount(), 1);
  manager->playerAttack();
  manager->playerAttack();
  EXPECT_EQ(effects(), (Effects{kCannon, kCannon}));

  manager->gameOver(false, false);
  EXPECT_EQ(audio->currentTrackID, MusicTracks::MUTED);
  EXPECT_EQ(effects(), (Effects{kCannon, kCannon, kDefeat}));
  runFor(0.5f);
  manager->retry();
  EXPECT_EQ(effects(), (Effects{kCannon, kCannon, kDefeat, kTap}));
  EXPECT_EQ(audio->currentTrackID, track);
  EXPECT_EQ(audio->musicSource->playCount(), 2) << "stopped at the end, the track starts again";
}

TEST_F(LevelSounds, AWinStopsTheMusicAndPlaysTheVictoryAndLeavingTaps) {
  open();
  addPlayer();
  addTank({0, 0, 30}, true);
  start();
  addAudio();
  // Long enough for the track to have started, so that finding it muted after the win shows that
  // the win stopped it.
  runFor(0.3f);
  manager->gameOver(true, false);
  EXPECT_EQ(audio->currentTrackID, MusicTracks::MUTED);
  EXPECT_EQ(effects(), (Effects{kVictory}));
  runFor(0.5f);
  manager->exit();
  EXPECT_EQ(effects(), (Effects{kVictory, kTap}));
}
