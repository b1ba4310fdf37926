#pragma once

#include <memory>
#include <string>

#include "core/GameStates.h"
#include "core/LevelData.h"
#include "core/LevelProgress.h"
#include "core/PlayerData.h"
#include "core/ProgressEventArgs.h"
#include "engine/core/Event.h"
#include "engine/platform/AdService.h"

namespace engine {
class Runtime;
}

// The process-wide game state: the save graph, the level being played and its progress record, the
// input mode and the screen that is up; process start-up, the save file, and the advert hooks.
// Static for the life of the process. The runtime handed to init() must outlive it or shutdown().
class GameManager {
 public:
  // Subscribers to status updates: a sender (always nullptr here) and the status text.
  using StatusUpdateHandler = engine::Event<const void*, const ProgressEventArgs&>::Handler;

  static inline std::shared_ptr<PlayerData> playerData;
  static inline std::shared_ptr<LevelProgress> currentLevelProgress;
  static inline std::shared_ptr<LevelData> currentLevelData;
  static inline int levelIndex = 1;
  static inline bool inited = false;
  static inline bool holdToFire = false;
  static inline GameStates GAME_STATE = GameStates::LEVEL_SELECT;
  static inline bool isMobile = false;
  static inline bool awaitingReward = false;
  static inline engine::Event<const void*, const ProgressEventArgs&> OnUpdateStatus;

  // Once per process (later calls return at once): 60 frames per second, shadows off, the save
  // path, the save loaded or created, analytics started.
  static void init(engine::Runtime& runtime);
  // Clears every static back to its initial value and rebuilds the level table, so that a test or
  // a new runtime starts as a new process would.
  static void shutdown();
  // The runtime handed to init(), or nullptr before it.
  static engine::Runtime* runtime() { return runtime_; }
  static const std::string& saveLocation() { return fileLocation; }
  // Where this run's start moved a save file it could not read; empty when it read the save, found
  // none, or could not move it (then saveBlocked()).
  static const std::string& unreadableSaveKeptAs() { return keptAsidePath_; }
  // A save file could not be read nor moved aside: nothing is written over it in this run.
  static bool saveBlocked() { return saveBlocked_; }
  // Set when this run's start found a save it could not read and no screen has told the player yet;
  // the screen that tells clears it.
  static inline bool unreadableSaveUntold = false;

  // Reads the save, or creates the first-run save, after removing a temporary file that an
  // interrupted save left behind. A file that cannot be read is kept aside as
  // player.dat.corrupt-<time> with one log line, and the game carries on as on a first run.
  static void Load();
  // Writes the save graph over the file, atomically; a missing file is logged and written anew.
  static void Save();

  static void setupLevel(const std::string& levelID, int resultTarget);
  static std::shared_ptr<LevelProgress> LoadLevelProgress(const std::string& levelID);
  static void SaveCurrentLevel();
  static int getNumStars();
  static void updateLevelImage();

  static bool canWatchDailyAd();
  static void watchRewardedAd();
  static bool isAdRewardReady();
  static bool isAdReady();
  static void showAdRewarded();
  static void showAd(bool rewarded);
  static bool adDisabled(bool isAdmob);
  static void adRewardHandler(engine::AdResult result);
  static void adEvent(engine::AdResult result);
  static void handleAdmob(const void* sender, const void* args);
  static void handleAdmobClosed(const void* sender, const void* args);

 private:
  static void UpdateStatus(const std::string& status);
  static void createFirstRunSave();
  static void writeLine(std::string line);

  static inline std::string fileLocation;
  static inline engine::Runtime* runtime_ = nullptr;
  // Set when a bad save could not be moved aside: nothing may then be written over it.
  static inline bool saveBlocked_ = false;
  static inline std::string keptAsidePath_;
};
