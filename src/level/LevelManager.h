#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"

namespace engine {
class Camera;
}

class InputManager;
class UI_game;
class PlayerCharacter;
class ProgressEventArgs;
class SpawnPoint;

// The level driver, one per level scene. On creation it prepares the game state, sorts the scene's
// characters into the player's tank, enemies (the one furthest along +Z is the boss) and traffic,
// makes the level current, warms up shells and explosions and starts the first attempt. Every frame
// it runs its start-up delays, held fire and the level timer. An attempt ends in gameOver: a win is
// scored (stars, coins, best time) and saved, a loss blows everything up; then retry, next level or
// the level select.
//
// The HUD (UI_game) with its end screens, the loading cover, dialog boxes and the audio manager are
// reached when the scene has them; a level without them plays the same.
class LevelManager : public engine::Component {
 public:
  static constexpr const char* kShellTemplate = "prefabs/BULLETS/BULLET_SHELL_TANK";
  static constexpr const char* kTankExplosionTemplate = "prefabs/Effects/TankExplodeParticles";
  static constexpr const char* kHugeExplosionTemplate = "prefabs/Effects/HugeExplodeParticles";
  static constexpr const char* kLoadingTemplate = "prefabs/UI/LoadingScreen";
  static constexpr const char* kLoadingObjectName = "LoadingScreen";
  static constexpr const char* kLevelSelectScene = "LevelSelect";

  // Root of the level's interface, shown when ready; when the scene names none, the object of the HUD.
  engine::Ref<engine::GameObject> UI;
  // The HUD; when the scene names none, the first UI_game of the scene (a level that nests the
  // "prefabs/UI/GameUI" template needs no reference).
  engine::Ref<::UI_game> UI_game;
  bool isGameOver = false;
  bool gameStarted = false;                 // the timer runs
  bool gamePaused = false;
  engine::Ref<engine::GameObject> garbageObjects;  // holds the warm-up objects until the level is ready
  std::vector<engine::Ref<PlayerCharacter>> enemyCharacters;
  std::vector<engine::Ref<PlayerCharacter>> vehicleCharacters;
  engine::Ref<PlayerCharacter> playerCharacter;
  engine::Ref<InputManager> inputManager;
  static inline engine::Ref<LevelManager> instance;
  engine::Ref<engine::Camera> camera;       // carried
  bool gameReady = false;                   // shots are accepted (0.1 s after each init)
  bool initDelayPending = true;
  bool doAttack = false;                    // the fire button is held (hold to fire)
  float timePassed = 0;                     // the attempt's running time, seconds
  std::string levelID;
  // The objectives first met by the last won attempt, as the victory screen lists them: 0 beat the
  // level, 1 the two-star time, 2 the three-star time.
  std::vector<int> lastNewObjectives;

  // Target times in whole seconds from a level's timerTarget T: the three-star target is T when
  // holding to fire and round(0.6 T) when tapping; the two-star target is round(1.2 x that).
  static int threeStarTarget(float timerTarget, bool holdToFire);
  static int twoStarTarget(int threeStarTarget);

  void setup();
  // Starts an attempt: the first one and every retry.
  void init();
  // Starts the timer, unless a dialog box or a loading cover on the driver's object or an active
  // descendant holds the start of play.
  void startGame();
  // One shell from the player's tank, if shots are accepted.
  void playerAttack();
  void spawnBullet(engine::Vec3 position);
  // A spawn point's request; the traffic of a level is the vehicles placed in it, so nothing happens.
  void spawnVechicle(SpawnPoint* spawnPoint);
  void pauseGame(bool state, bool ignorePlayer);
  // Sets the simulation speed of every particle system on `object` and its active descendants.
  void speedUpEffect(engine::GameObject* object, float speed);
  engine::Routine FadeTo(engine::Ref<engine::GameObject> target, float aValue, float aTime);
  void incrementAd();

  // Ends the attempt as won (`finish`) or lost; later calls in the same attempt are ignored.
  void gameOver(bool finish, bool timeOut);
  void exit();
  void exitSmall();
  // The end screens' and the HUD's buttons. Ignored for 0.4 s after the end of an attempt.
  void retry();
  void retrySmallBtnPressed();
  void nextLevel();
  void menuReady();
  void blowEverythingUp();

  // The end screens' buttons are still locked after the end of the attempt.
  bool buttonsLocked() const { return gameOverDelay; }
  const std::vector<engine::Ref<PlayerCharacter>>& sceneCharacters() const { return characters; }

  void awake() override;
  void update() override;
  void onDestroy() override;

  static constexpr float kEndJingleSeconds = 2.0f;  // the victory and defeat jingles' length

 private:
  // Puts up the loading cover (the DEFAULT kind) when the game has its template.
  void showLoading();
  void hideLoading();
  void initLevel();
  void initDelayed();
  void initDelay2();
  void setSkybox();
  void AdStatusUpdated(const void* sender, const ProgressEventArgs& args);
  void warmUp(const char* resourcePath, float effectSpeed, bool isShell);
  void findInterface();
  void leaveFor(const std::string& scene);
  void attachButtons();
  bool startHeld() const;

  bool gameOverDelay = false;
  engine::Ref<engine::GameObject> tutorialObject;
  std::vector<engine::Ref<PlayerCharacter>> characters;
  float gameDelayTimer = 0;
  float initDelayTimer = 0;
  float setupDelayTarget = 0.35f;
  bool initDelay2Pending = true;
  float initDelay2Timer = 0;
  float attackRate = 0.15f;
  float attackRateTimer = 0;
  engine::Ref<engine::GameObject> loadingScreen;
};
