#include "level/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "combat/Bullet.h"
#include "combat/HealthBar.h"
#include "combat/PlayerCharacter.h"
#include "combat/SpawnPoint.h"
#include "core/GAMERULES.h"
#include "core/GameManager.h"
#include "core/StringUtil.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "fx/Effect.h"
#include "level/InputManager.h"
#include "level/TutorialText.h"

namespace {

// Analytics failures never reach the game.
void sendProgression(engine::Runtime& runtime, engine::ProgressionStatus status, const std::string& levelID) {
  try {
    runtime.platform().analytics().progressionEvent(status, levelID);
  } catch (...) {
  }
}

engine::GameObject* objectOf(const engine::Ref<Effect>& effect) { return effect ? &effect->gameObject() : nullptr; }

// The object's own systems and those of descendants that are active under it: an effect that was
// never played is inactive itself, and still gets its speed.
void setSpeedBelow(engine::GameObject& object, float speed) {
  for (engine::ParticleSystem* system : object.getComponents<engine::ParticleSystem>())
    system->setSimulationSpeed(speed);
  for (engine::Transform* child : object.transform().children())
    if (child->gameObject().activeSelf()) setSpeedBelow(child->gameObject(), speed);
}

}  // namespace

int LevelManager::threeStarTarget(float timerTarget, bool holdToFire) {
  return holdToFire ? static_cast<int>(std::nearbyint(timerTarget))
                    : static_cast<int>(std::nearbyint(timerTarget * 0.6f));
}

int LevelManager::twoStarTarget(int threeStar) {
  return static_cast<int>(std::nearbyint(static_cast<float>(threeStar) * 1.2f));
}

// ---------------------------------------------------------------- set-up

void LevelManager::awake() {
  GameManager::init(runtime());
  showLoading();
  setup();
  auto& physics = runtime().system<engine::PhysicsWorld>();
  const engine::Vec3 g = physics.gravity();
  physics.setGravity({g.x, -9.82f, g.z});
}

void LevelManager::setup() {
  GameManager::init(runtime());
  const std::string scenePath = runtime().activeScenePath();
  GameManager::playerData->lastLevelPlayed = scenePath;
  levelID = "A" + StringUtil::parseIntFromString(scenePath);
  if (!instance)
    instance = this;
  else if (instance.get() != this)
    runtime().destroy(&gameObject());

  enemyCharacters.clear();
  vehicleCharacters.clear();
  PlayerCharacter* boss = nullptr;
  float greatestZ = -1;
  for (PlayerCharacter* c : runtime().findAll<PlayerCharacter>()) {
    if (c->isEnemy) {
      c->isBoss = false;
      enemyCharacters.emplace_back(c);
      const float z = c->transform().position().z;
      if (z > greatestZ) {
        greatestZ = z;
        boss = c;
      }
    } else if (!c->isPlayer) {
      vehicleCharacters.emplace_back(c);
    }
  }
  if (boss) boss->isBoss = true;

  if (inputManager) inputManager->setup();
  GameManager::setupLevel(levelID, -1);
  if (garbageObjects) garbageObjects->setActive(true);
  // The warm-up plays each effect once and clears it in the same frame: nothing of it is ever
  // drawn, neither behind the loading cover nor after it.
  if (playerCharacter && playerCharacter->fireEffect) {
    playerCharacter->fireEffect->PlayEffects();
    playerCharacter->fireEffect->ClearEffects();
  }

  characters.clear();
  for (PlayerCharacter* c : runtime().findAll<PlayerCharacter>()) {
    characters.emplace_back(c);
    if (c->explodeEffect) {
      c->explodeEffect->PlayEffects();
      c->explodeEffect->ClearEffects();
      speedUpEffect(objectOf(c->explodeEffect), 8);
    }
  }
  warmUp(kShellTemplate, 0, true);
  warmUp(kTankExplosionTemplate, 8, false);
  warmUp(kHugeExplosionTemplate, 7, false);

  if (TutorialText* tutorial = runtime().findFirst<TutorialText>()) {
    tutorialObject = &tutorial->gameObject();
    if (tutorial->upperText) tutorial->upperText->setText("");
    if (tutorial->lowerText) tutorial->lowerText->setText(GameManager::holdToFire ? "HOLD TO FIRE!" : "TAP TO FIRE!");
    if (GameManager::currentLevelProgress->completed) tutorialObject->setActive(false);
  }
  initDelayPending = true;
  initDelayTimer = 0;
  init();
}

// A template instantiated once, parked under garbageObjects and removed shortly before the level
// is ready, so that its first real use does not stall.
void LevelManager::warmUp(const char* resourcePath, float effectSpeed, bool isShell) {
  if (!runtime().content().resolve(resourcePath, ".json")) return;
  engine::GameObject* object = runtime().instantiate(resourcePath);
  if (!object) return;
  if (isShell)
    if (Bullet* shell = object->getComponent<Bullet>()) shell->setup();
  if (!isShell) speedUpEffect(object, effectSpeed);
  if (garbageObjects) {
    object->transform().setPosition(garbageObjects->transform().position());
    object->transform().setParent(&garbageObjects->transform());
  }
  runtime().destroy(object, setupDelayTarget - 0.05f);
}

void LevelManager::init() {
  gameDelayTimer = 0;
  gameReady = false;
  gameStarted = false;
  gameOverDelay = false;
  isGameOver = false;
  attackRateTimer = attackRate;
  initLevel();
}

void LevelManager::initLevel() {
  timePassed = 0;
  if (playerCharacter) {
    playerCharacter->isPlayer = true;
    playerCharacter->init();
  }
  for (auto& enemy : enemyCharacters)
    if (enemy) enemy->init();
  for (auto& vehicle : vehicleCharacters) {
    if (!vehicle) continue;
    vehicle->init();
    vehicle->setupVehicle();
  }
  for (SpawnPoint* point : runtime().findAll<SpawnPoint>()) point->reset();
  // While the warm-up objects exist their shell is left alone.
  if (!garbageObjects)
    for (Bullet* shell : runtime().findAll<Bullet>(true)) runtime().destroy(&shell->gameObject());
}

// ---------------------------------------------------------------- every frame

void LevelManager::update() {
  const float dt = runtime().time().deltaTime;
  if (initDelayPending) {
    initDelayTimer += dt;
    if (initDelayTimer > 0.2f) {
      initDelayPending = false;
      initDelayed();
    }
  }
  if (initDelay2Pending) {
    initDelay2Timer += dt;
    if (initDelay2Timer > 2) {
      initDelay2();
      initDelay2Pending = false;
    }
  }
  if (!gameReady) {
    gameDelayTimer += dt;
    if (gameDelayTimer > 0.1f) gameReady = true;
  }
  attackRateTimer += dt;
  // Reset rather than reduced: the interval rounds up to whole frames.
  if (doAttack && attackRateTimer >= attackRate) {
    playerAttack();
    attackRateTimer = 0;
  }
  if (gameStarted) timePassed += dt;
}

void LevelManager::initDelayed() {
  if (garbageObjects) runtime().destroy(garbageObjects.get());
  hideLoading();
  if (UI) UI->setActive(true);
}

void LevelManager::initDelay2() {
  for (auto& c : characters)
    if (c) speedUpEffect(objectOf(c->explodeEffect), 1);
}

// ---------------------------------------------------------------- firing

void LevelManager::startGame() {
  if (gamePaused) {
    gamePaused = false;
    runtime().time().timeScale = 1;
  }
  if (gameReady && !gameStarted) gameStarted = true;
}

void LevelManager::playerAttack() {
  if (!gameReady || isGameOver) return;
  if (tutorialObject) tutorialObject->setActive(false);
  startGame();
  if (!playerCharacter) return;
  if (playerCharacter->fireEffect) playerCharacter->fireEffect->PlayEffects();
  // Half a unit down the firing line from the barrel point, wherever the turret points.
  engine::Vec3 from = playerCharacter->bulletSpawnPoint ? playerCharacter->bulletSpawnPoint->transform().position()
                                                        : playerCharacter->transform().position();
  spawnBullet(from + engine::Vec3{0, 0, 0.5f});
}

void LevelManager::spawnBullet(engine::Vec3 position) {
  engine::GameObject* object = runtime().instantiate(kShellTemplate);
  if (!object) return;
  object->transform().setPosition(position);
  if (Bullet* shell = object->getComponent<Bullet>()) shell->setup();
}

void LevelManager::spawnVechicle(SpawnPoint* spawnPoint) { (void)spawnPoint; }

void LevelManager::pauseGame(bool state, bool ignorePlayer) {
  (void)ignorePlayer;
  gamePaused = state;
  runtime().time().timeScale = state ? 0.0f : 1.0f;
}

void LevelManager::speedUpEffect(engine::GameObject* object, float speed) {
  if (object) setSpeedBelow(*object, speed);
}

engine::Routine LevelManager::FadeTo(engine::Ref<engine::GameObject> target, float aValue, float aTime) {
  auto renderer = [&target]() -> engine::MeshRenderer* {
    return target ? target->getComponent<engine::MeshRenderer>() : nullptr;
  };
  if (!renderer()) co_return;
  const float startAlpha = renderer()->material().color.a;
  float t = 0;
  while (true) {
    engine::MeshRenderer* r = renderer();
    if (!r) co_return;
    engine::Color& c = r->material().color;
    c.a = startAlpha + (aValue - startAlpha) * std::clamp(t, 0.0f, 1.0f);
    co_await engine::NextFrame{};
    t += runtime().time().deltaTime / aTime;
    if (!(t < 1)) co_return;
  }
}

void LevelManager::incrementAd() {}

void LevelManager::setSkybox() {}

void LevelManager::showLoading() {
  if (!runtime().content().resolve(kLoadingTemplate, ".json")) return;
  loadingScreen = runtime().instantiate(kLoadingTemplate);
}

void LevelManager::hideLoading() {
  if (loadingScreen) runtime().destroy(loadingScreen.get());
}

void LevelManager::AdStatusUpdated(const void* sender, const ProgressEventArgs& args) {
  (void)sender;
  (void)args;
  hideLoading();
}

// ---------------------------------------------------------------- the end of an attempt

void LevelManager::gameOver(bool finish, bool timeOut) {
  (void)timeOut;
  if (isGameOver) return;
  if (initDelay2Pending) initDelay2();
  for (auto& enemy : enemyCharacters)
    if (enemy && enemy->healthBar) enemy->healthBar->gameObject().setActive(false);
  isGameOver = true;
  gameStarted = false;
  timePassed = std::nearbyint(timePassed * 1000.0f) / 1000.0f;

  if (finish) {
    LevelProgress& progress = *GameManager::currentLevelProgress;
    if (timePassed < progress.result || progress.result == -1) progress.result = timePassed;
    int stars = progress.numStars;
    const int threeStar = threeStarTarget(GameManager::currentLevelData->timerTarget, GameManager::holdToFire);
    const int twoStar = twoStarTarget(threeStar);
    sendProgression(runtime(), engine::ProgressionStatus::Complete, levelID);
    std::vector<int> newObjectives;
    int coins = 0;
    if (!progress.completed) {
      newObjectives.push_back(0);
      stars = 1;
      // Beating a level the first time pays what the victory screen shows beside that objective.
      coins += GAMERULES::getCoinRewardLevel(1);
    }
    if (progress.numStars <= 1 && timePassed <= static_cast<float>(twoStar)) {
      coins += GAMERULES::getCoinRewardLevel(2);
      newObjectives.push_back(1);
      stars = 2;
    }
    if (progress.numStars <= 2 && timePassed <= static_cast<float>(threeStar)) {
      coins += GAMERULES::getCoinRewardLevel(3);
      newObjectives.push_back(2);
      stars = 3;
    }
    progress.completed = true;
    progress.numStars = stars;
    GameManager::playerData->profileData.numCoins += coins;
    lastNewObjectives = newObjectives;
    GameManager::Save();
  } else {
    sendProgression(runtime(), engine::ProgressionStatus::Fail, levelID);
    blowEverythingUp();
  }
  gameOverDelay = true;
  runtime().tweens().delayedCall(0.4f, [this] { menuReady(); }, lifeToken());
}

void LevelManager::blowEverythingUp() {
  for (Bullet* shell : runtime().findAll<Bullet>()) {
    const engine::Vec3 at =
        shell->bulletTransform ? shell->bulletTransform->transform().position() : shell->transform().position();
    shell->explode(true, at, false);
  }
  for (auto& c : characters)
    if (c) c->explode(false);
}

void LevelManager::menuReady() { gameOverDelay = false; }

void LevelManager::retry() {
  if (gameOverDelay) return;
  for (auto& c : characters)
    if (c) speedUpEffect(objectOf(c->explodeEffect), 100);
  initDelay2Pending = true;
  initDelay2Timer = 0;
  gameStarted = false;
  init();
}

void LevelManager::retrySmallBtnPressed() { retry(); }

void LevelManager::nextLevel() {
  if (gameOverDelay) return;
  showLoading();
  if (!GameManager::currentLevelData->hasNextLevel) {
    runtime().loadScene(kLevelSelectScene);
    return;
  }
  const int n = GameManager::currentLevelData->nextLevelIndex;
  GameManager::Save();
  const std::string next = "Scenes/Levels/L_" + std::to_string(n);
  // After the last level there is no scene to go on to.
  if (!runtime().sceneExists(next)) {
    runtime().log().write("No scene " + next + ": back to the level select");
    runtime().loadScene(kLevelSelectScene);
    return;
  }
  runtime().loadScene(next);
}

void LevelManager::exit() {
  if (gameOverDelay) return;
  showLoading();
  runtime().loadScene(kLevelSelectScene);
}

void LevelManager::exitSmall() { exit(); }
