#include "level/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "combat/Bullet.h"
#include "combat/HealthBar.h"
#include "combat/PlayerCharacter.h"
#include "combat/SpawnPoint.h"
#include "core/GAMERULES.h"
#include "core/GameManager.h"
#include "core/SaturatingAdd.h"
#include "core/StringUtil.h"
#include "core/TimeUtil.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fx/CameraShake.h"
#include "fx/Effect.h"
#include "level/InputManager.h"
#include "level/TutorialText.h"
#include "ui/common/DialogBox.h"
#include "ui/common/SaveNotice.h"
#include "ui/level/CoinText.h"
#include "ui/level/DefeatScreen.h"
#include "ui/level/LevelStars.h"
#include "ui/level/StarLanding.h"
#include "ui/level/UI_game.h"
#include "ui/level/UpgradesPanel.h"
#include "ui/level/VictoryScreen.h"
#include "ui/screens/LoadingScreen.h"

namespace {

// Analytics failures never reach the game.
void sendProgression(engine::Runtime& runtime, engine::ProgressionStatus status, const std::string& levelID) {
  try {
    runtime.platform().analytics().progressionEvent(status, levelID);
  } catch (...) {
  }
}

engine::GameObject* objectOf(const engine::Ref<Effect>& effect) { return effect ? &effect->gameObject() : nullptr; }

void setLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->setText(text);
}

// A level plays the same without the audio manager; it is only heard when one exists.
void playSound(SoundFiles id) {
  if (AudioManager::instance) AudioManager::instance->playSound(id, 1, -1);
}

void playLevelTrack() {
  if (AudioManager::instance) AudioManager::instance->playTrack(GameManager::currentLevelData->musicID);
}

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
  // Written down before the cover's save, so that the file names this level as the last one
  // played from its first save on, and the next start opens it even when nothing else is saved.
  GameManager::playerData->lastLevelPlayed = runtime().activeScenePath();
  showLoading();
  setup();
  auto& physics = runtime().system<engine::PhysicsWorld>();
  const engine::Vec3 g = physics.gravity();
  physics.setGravity({g.x, -9.82f, g.z});
}

void LevelManager::onDestroy() {
  if (AudioManager::instance) AudioManager::instance->stopAmbience();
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
  findInterface();
  attachButtons();

  if (TutorialText* tutorial = runtime().findFirst<TutorialText>()) {
    tutorialObject = &tutorial->gameObject();
    if (tutorial->upperText) tutorial->upperText->setText("");
    if (tutorial->lowerText) tutorial->lowerText->setText(GameManager::holdToFire ? "HOLD TO FIRE!" : "TAP TO FIRE!");
    if (GameManager::currentLevelProgress->completed) tutorialObject->setActive(false);
  }
  // A save that could not be read at start is told here, in a box that holds the start of play
  // until it is closed.
  SaveNotice::showIfPending(runtime(), &gameObject());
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

void LevelManager::findInterface() {
  if (!UI_game) UI_game = runtime().findFirst<::UI_game>(true);
  if (!UI && UI_game) UI = &UI_game->gameObject();
}

void LevelManager::attachButtons() {
  if (!UI_game) return;
  // Buttons may outlive a second driver that destroys itself: handlers check that it still exists.
  engine::Ref<LevelManager> self(this);
  auto attach = [&self](const engine::Ref<engine::Button>& button, void (LevelManager::*operation)()) {
    if (button)
      button->onClick.add([self, operation] {
        if (LevelManager* m = self.get()) (m->*operation)();
      });
  };
  if (VictoryScreen* victory = UI_game->victoryScreen.get()) attach(victory->nextBtn, &LevelManager::nextLevel);
  attach(UI_game->closeBtn, &LevelManager::exitSmall);
  attach(UI_game->retrySmallBtn, &LevelManager::retry);
  if (VictoryScreen* victory = UI_game->victoryScreen.get()) attach(victory->retryBtn, &LevelManager::retry);
  if (DefeatScreen* defeat = UI_game->defeatScreen.get()) attach(defeat->retryBtn, &LevelManager::retry);
  if (VictoryScreen* victory = UI_game->victoryScreen.get()) attach(victory->levelSelectBtn, &LevelManager::exitSmall);
  if (DefeatScreen* defeat = UI_game->defeatScreen.get()) attach(defeat->levelSelectBtn, &LevelManager::exitSmall);
}

void LevelManager::init() {
  gameDelayTimer = 0;
  gameReady = false;
  gameStarted = false;
  gameOverDelay = false;
  if (UI_game) UI_game->initGame();
  isGameOver = false;
  attackRateTimer = attackRate;
  if (UI_game && UI_game->timerRecord && GameManager::currentLevelProgress->completed) {
    UI_game->timerRecord->setText(TimeUtil::formatTime(GameManager::currentLevelProgress->result));
    UI_game->timerRecord->gameObject().setActive(true);
  }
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
  if (gameStarted) {
    timePassed += dt;
    if (UI_game) setLabel(UI_game->timer, TimeUtil::formatTimeShort(timePassed));
  }
}

void LevelManager::initDelayed() {
  playLevelTrack();
  if (AudioManager::instance) AudioManager::instance->startAmbience();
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
  if (gameReady && !gameStarted && !startHeld()) {
    if (UI_game) setLabel(UI_game->timerRecord, "");
    gameStarted = true;
  }
}

bool LevelManager::startHeld() const {
  bool held = false;
  // The loading cover is known by the name of its template's root object.
  gameObject().visit(false, [&held](const engine::GameObject& o) {
    held = o.getComponent<DialogBox>() != nullptr || o.name() == kLoadingObjectName;
    return !held;
  });
  return held;
}

void LevelManager::playerAttack() {
  if (!gameReady || isGameOver) return;
  if (tutorialObject) tutorialObject->setActive(false);
  startGame();
  if (!playerCharacter) return;
  if (playerCharacter->fireEffect) playerCharacter->fireEffect->PlayEffects();
  playSound(SoundFiles::CANNON);
  CameraShake::kickIn(runtime(), CameraShake::kShotShare, CameraShake::kShotSeconds);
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
  if (loadingScreen)
    if (auto* cover = loadingScreen->getComponent<LoadingScreen>()) cover->init(LoadingTypes::DEFAULT, true);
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
  // The end screen lies under the upgrades panel: a panel left open in play slides away, so that
  // the end screen's buttons take the player's taps.
  if (auto* panel = UI_game ? dynamic_cast<UpgradesPanel*>(UI_game->upgradesPanel.get()) : nullptr; panel && panel->isOpen())
    panel->hide();
  if (UI_game) UI_game->initGameOver(finish);
  timePassed = std::nearbyint(timePassed * 1000.0f) / 1000.0f;
  if (AudioManager::instance) AudioManager::instance->stopMusic();
  if (UI_game) setLabel(UI_game->timer, TimeUtil::formatTime(timePassed));
  VictoryScreen* victory = UI_game ? UI_game->victoryScreen.get() : nullptr;
  LevelStars* stars = victory ? victory->levelStars.get() : nullptr;

  if (finish) {
    LevelProgress& progress = *GameManager::currentLevelProgress;
    if (timePassed < progress.result || progress.result == -1) progress.result = timePassed;
    if (stars) stars->init(progress.numStars);
    int starCount = progress.numStars;
    const int threeStar = threeStarTarget(GameManager::currentLevelData->timerTarget, GameManager::holdToFire);
    const int twoStar = twoStarTarget(threeStar);
    sendProgression(runtime(), engine::ProgressionStatus::Complete, levelID);
    std::vector<int> newObjectives;
    int coins = 0;
    if (!progress.completed) {
      newObjectives.push_back(0);
      starCount = 1;
      // Beating a level the first time pays what the victory screen shows beside that objective.
      coins += GAMERULES::getCoinRewardLevel(1);
    }
    if (progress.numStars <= 1 && timePassed <= static_cast<float>(twoStar)) {
      coins += GAMERULES::getCoinRewardLevel(2);
      newObjectives.push_back(1);
      starCount = 2;
    }
    if (progress.numStars <= 2 && timePassed <= static_cast<float>(threeStar)) {
      coins += GAMERULES::getCoinRewardLevel(3);
      newObjectives.push_back(2);
      starCount = 3;
    }
    progress.completed = true;
    progress.numStars = starCount;
    int& balance = GameManager::playerData->profileData.numCoins;
    const int previousBalance = balance;
    balance = addSaturating(balance, coins);
    // The HUD's coin count counts up to the balance the rewards just raised.
    if (coins > 0)
      for (CoinText* label : runtime().findAll<CoinText>(true)) label->countUpFrom(previousBalance);
    lastNewObjectives = newObjectives;
    if (stars) stars->init(starCount);
    if (victory)
      victory->setup(timePassed, static_cast<float>(threeStar), static_cast<float>(twoStar), newObjectives);
    if (stars) StarLanding::play(*stars);
    playSound(SoundFiles::VICTORY);
    GameManager::Save();
  } else {
    sendProgression(runtime(), engine::ProgressionStatus::Fail, levelID);
    if (UI_game) setLabel(UI_game->timer, "");
    blowEverythingUp();
    playSound(SoundFiles::DEFEAT);
  }
  // After the jingle the end screen keeps a quiet bed of music under it.
  if (AudioManager::instance) AudioManager::instance->playBedAfter(kEndJingleSeconds);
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

void LevelManager::menuReady() {
  gameOverDelay = false;
  // With the end screen up, the first time the coins buy an upgrade the shop's tutorial starts.
  if (isGameOver && UI_game)
    if (auto* panel = dynamic_cast<UpgradesPanel*>(UI_game->upgradesPanel.get())) panel->startTutorialIfDue();
}

void LevelManager::retry() {
  if (gameOverDelay) return;
  playSound(SoundFiles::TAP);
  playLevelTrack();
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
  playSound(SoundFiles::TAP);
  if (!GameManager::currentLevelData->hasNextLevel) {
    leaveFor(kLevelSelectScene);
    return;
  }
  const int n = GameManager::currentLevelData->nextLevelIndex;
  GameManager::Save();
  const std::string next = "Scenes/Levels/L_" + std::to_string(n);
  // After the last level there is no scene to go on to.
  if (!runtime().sceneExists(next)) {
    runtime().log().write("No scene " + next + ": back to the level select");
    leaveFor(kLevelSelectScene);
    return;
  }
  leaveFor(next);
}

void LevelManager::exit() {
  if (gameOverDelay) return;
  playSound(SoundFiles::TAP);
  leaveFor(kLevelSelectScene);
}

// Behind the loading cover to another scene; a scene the game does not have leaves the player in
// the level, uncovered, rather than under a cover that never goes.
void LevelManager::leaveFor(const std::string& scene) {
  if (!runtime().sceneExists(scene)) {
    runtime().log().write("No scene " + scene + ": staying in the level");
    return;
  }
  showLoading();
  runtime().loadScene(scene);
}

void LevelManager::exitSmall() { exit(); }
