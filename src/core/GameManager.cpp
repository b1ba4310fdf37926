/*
 * Carries the player's data between memory, the save file and the advert service. init stores the
 * runtime and then calls Load, which fills playerData from the file or builds first-run data;
 * later changes are made to that graph in memory and reach the disk only when Save encodes it
 * whole. setupLevel points the current-level fields at a progress record and its level data.
 * Advert calls pass a static callback that turns the result into status text for the
 * OnUpdateStatus subscribers. The save, level and advert functions rely on runtime_ and
 * playerData, so init must run before them, and again after shutdown.
 */
#include "core/GameManager.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "core/GAMERULES.h"
#include "core/LEVELS.h"
#include "core/save/SaveCodec.h"
#include "core/SaturatingAdd.h"
#include "core/save/SaveFile.h"
#include "core/StringUtil.h"
#include "core/TimeManager.h"
#include "core/TimeUtil.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "core/log.h"

namespace {

const std::string kRewardedPlacement = "rewardedVideoZone";
const std::string kDefaultPlacement;

// Zero-padded, fixed-width fields (month 3 becomes 03) make the names of saves kept aside sort by
// time.
std::string timestamp(const engine::LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

}  // namespace

void GameManager::init(engine::Runtime& runtime) {
  if (inited) return;
  // Must be set before Load, which takes the clock, the log and the random source from it.
  runtime_ = &runtime;
  isMobile = true;
  runtime.setTargetFrameRate(60);
  runtime.setShadowsEnabled(false);
  fileLocation = runtime.dataDirectory() + "/" + GAMERULES::SAVE_LOCATION;
  Load();
  try {
    runtime.platform().analytics().initialize();
  } catch (...) {
    // The analytics client's failures never stop the game.
  }
  // Set last, so an exception from Load leaves init free to run again.
  inited = true;
}

// Does not save: changes made since the last Save are dropped with playerData.
void GameManager::shutdown() {
  playerData.reset();
  currentLevelProgress.reset();
  currentLevelData.reset();
  levelIndex = 1;
  inited = false;
  holdToFire = false;
  GAME_STATE = GameStates::LEVEL_SELECT;
  isMobile = false;
  awaitingReward = false;
  OnUpdateStatus.clear();
  fileLocation.clear();
  saveBlocked_ = false;
  keptAsidePath_.clear();
  unreadableSaveUntold = false;
  runtime_ = nullptr;
  LEVELS::rebuild();
  TimeUtil::isPausing = false;
  TimeManager::isPausing = false;
  StringUtil::isPausing = false;
}

// Ends in one of three states: the save decoded into playerData; first-run data written to a fresh
// file, after any unreadable one was moved aside; or first-run data in memory only, with
// saveBlocked_ set.
void GameManager::Load() {
  const engine::LocalDateTime now = runtime_->clock().now();
  // A replacement cut short by a crash leaves its temporary file behind; the save itself is whole.
  try {
    SaveFile::removeStaleTemporary(fileLocation);
  } catch (const SaveFile::Error&) {
    // The save's name leads nowhere (a loop of links): reading it fails below, and it is kept aside.
  }
  if (SaveFile::exists(fileLocation)) {
    std::string failure;
    try {
      playerData = std::make_shared<PlayerData>(SaveCodec::decode(SaveFile::read(fileLocation)));
    } catch (const std::exception& e) {
      failure = e.what();
    }
    if (failure.empty()) {
      if (playerData->startDay != now.dayOfYear()) {
        playerData->notificationShowed = true;
        Save();
      }
      // Saves created by this code carry version 2, so only an older save switches hold-to-fire on
      // here.
      if (playerData->VERSION == 1) holdToFire = true;
      return;
    }
    // Never overwrite or delete what could not be read: it moves aside, and the game starts afresh.
    unreadableSaveUntold = true;
    try {
      const std::string kept = SaveFile::keepAside(fileLocation, timestamp(now));
      keptAsidePath_ = kept;
      writeLine("ERROR: SAVE FILE UNREADABLE: " + fileLocation + " kept as " + kept + " (" + failure + ")");
    } catch (const SaveFile::Error& e) {
      // Must be set before createFirstRunSave runs below, which would otherwise replace the
      // unreadable file.
      saveBlocked_ = true;
      writeLine("ERROR: SAVE FILE UNREADABLE: " + fileLocation + " (" + failure + ") could not be kept aside (" +
                e.what() + "); nothing will be saved in this run");
      playerData.reset();
    }
  }
  createFirstRunSave();
}

void GameManager::createFirstRunSave() {
  engine::Runtime& runtime = *runtime_;
  auto data = std::make_shared<PlayerData>();
  playerData = data;
  data->levels_progress.clear();
  data->characterUpgrades = CharacterUpgrades();
  data->adCount = 0;
  // canWatchDailyAd reads -1 as no advert watched yet.
  data->adDay = -1;
  data->startDay = runtime.clock().now().dayOfYear();
  data->VERSION = GAMERULES::VERSION;
  data->characterItems = CharacterItems();
  data->settingsData = SettingsData();
  data->profileData = ProfileData();
  data->profileData.reset(runtime.random());
  data->settingsData.reset();
  data->TutorialsData = TutorialsData();
  data->TutorialsData.reset();
  // The new data is complete in memory by now, so the game can be played although nothing is
  // written.
  if (saveBlocked_) return;
  try {
    SaveFile::replace(fileLocation, SaveCodec::encode(*data));
  } catch (const std::exception& e) {
    writeLine("ERROR: SAVE FAILED: " + std::string(e.what()));
  }
}

void GameManager::Save() {
  if (!playerData) return;
  if (saveBlocked_) {
    writeLine("ERROR: SAVE FILE NOT WRITTEN: " + fileLocation + " holds a save that could not be read");
    return;
  }
  const bool missing = !SaveFile::exists(fileLocation);
  // A missing file (deleted, or a first-run save that could not be written) is written anew, so
  // that nothing played after the disk has room again is lost.
  if (missing) writeLine("ERROR: SAVE FILE NOT FOUND:" + fileLocation);
  try {
    if (missing) {
      SaveFile::replace(fileLocation, SaveCodec::encode(*playerData));
    } else {
      // The argument is encoded in full before overwrite starts, so an encoding error cannot touch
      // the existing file.
      SaveFile::overwrite(fileLocation, SaveCodec::encode(*playerData));
    }
  } catch (const std::exception& e) {
    // The old file and the records in memory stay as they were.
    writeLine("ERROR: SAVE FAILED: " + std::string(e.what()));
  }
}

// A level in the table gets its saved progress record, created if needed. An unknown id gets a
// temporary record that is not added to playerData, so Save does not write it, and level data made
// up on the spot.
void GameManager::setupLevel(const std::string& levelID, int resultTarget) {
  (void)resultTarget;
  if (LEVELS::hasLevel(levelID)) {
    currentLevelProgress = LoadLevelProgress(levelID);
    currentLevelData = LEVELS::getLevelData(levelID);
  } else {
    currentLevelProgress = std::make_shared<LevelProgress>();
    currentLevelProgress->levelID = levelID;
    currentLevelData = std::make_shared<LevelData>(levelID, 999.0f, MusicTracks::TRACK1, true);
  }
  // -1 means that no next level was given, so it is worked out from the number in the id: digits
  // "12" give 13.
  if (currentLevelData->nextLevelIndex == -1) {
    // An id without digits (never produced by the game) leaves the next level unknown.
    const std::string digits = StringUtil::parseIntFromString(levelID);
    std::int64_t number = 0;
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (!digits.empty() && parsed.ec == std::errc() && number <= INT32_MAX) {
      // The sum is taken in 64 bits and narrowed through unsigned, so 2147483647 wraps to the
      // lowest int without signed overflow.
      currentLevelData->nextLevelIndex = static_cast<std::int32_t>(static_cast<std::uint32_t>(number + 1));
    }
  }
}

// The returned record is the same object that playerData holds, so a caller's changes to it are
// included in the next Save.
std::shared_ptr<LevelProgress> GameManager::LoadLevelProgress(const std::string& levelID) {
  if (auto found = playerData->getLevelProgress(levelID)) return found;
  auto progress = std::make_shared<LevelProgress>();
  progress->levelID = levelID;
  // Has to precede Save, or the new record would be missing from the file.
  playerData->levels_progress.push_back(progress);
  Save();
  return progress;
}

void GameManager::SaveCurrentLevel() { Save(); }

int GameManager::getNumStars() {
  int stars = 0;
  for (const auto& progress : playerData->levels_progress) stars += progress->numStars;
  return stars;
}

void GameManager::updateLevelImage() {}

bool GameManager::canWatchDailyAd() {
  if (playerData->adDay == -1) return true;
  const engine::LocalDateTime now = runtime_->clock().now();
  // The year is compared first because day numbers restart: after an advert on day 365, day 1 of
  // the next year would fail the day test alone.
  if (playerData->adYear < now.year) return true;
  return playerData->adDay < now.dayOfYear();
}

// Changes memory only; the caller must Save for the daily limit to survive a restart.
void GameManager::watchRewardedAd() {
  const engine::LocalDateTime now = runtime_->clock().now();
  playerData->adDay = now.dayOfYear();
  playerData->adYear = now.year;
}

bool GameManager::isAdRewardReady() { return runtime_->platform().ads().isReady(kRewardedPlacement); }

bool GameManager::isAdReady() { return runtime_->platform().ads().isReady(kDefaultPlacement); }

void GameManager::showAdRewarded() {
  engine::AdService& ads = runtime_->platform().ads();
  if (ads.isReady(kRewardedPlacement)) ads.show(kRewardedPlacement, &GameManager::adRewardHandler);
}

// Only reports the outcome; unlike adEvent it adds no coin, so granting the reward is left to
// subscribers.
void GameManager::adRewardHandler(engine::AdResult result) {
  std::string text;
  switch (result) {
    case engine::AdResult::Failed: text = "FAILED"; break;
    case engine::AdResult::Skipped: text = "SKIP"; break;
    case engine::AdResult::Finished: text = "REWARD_COMPLETED"; break;
  }
  UpdateStatus(text);
}

void GameManager::showAd(bool rewarded) {
  playerData->adCount = 0;
  // Set before show, because adEvent reads it and may run before show returns.
  awaitingReward = rewarded;
  try {
    runtime_->platform().ads().show(kDefaultPlacement, &GameManager::adEvent);
  } catch (...) {
    // The advert service's failures never stop the game.
  }
}

void GameManager::adEvent(engine::AdResult result) {
  std::string text;
  switch (result) {
    case engine::AdResult::Failed: text = "FAILED"; break;
    case engine::AdResult::Skipped: text = "SKIP"; break;
    case engine::AdResult::Finished:
      if (awaitingReward) {
        // Saturating, so a full purse stays at its limit instead of wrapping negative. The coin is
        // not saved here.
        playerData->profileData.numCoins = addSaturating(playerData->profileData.numCoins, 1);
        text = "COMPLETED_REWARD";
      } else {
        text = "COMPLETED";
      }
      break;
  }
  // Cleared before subscribers are told, so one that starts another advert from its handler keeps
  // the flag it sets.
  awaitingReward = false;
  UpdateStatus(text);
}

// True on every platform but Android and iPhone. There, isAdmob skips the service check; otherwise
// an advert must be ready and none showing.
bool GameManager::adDisabled(bool isAdmob) {
  const engine::PlatformKind kind = runtime_->platform().kind();
  if (kind != engine::PlatformKind::Android && kind != engine::PlatformKind::IPhone) return true;
  if (isAdmob) return false;
  const engine::AdService& ads = runtime_->platform().ads();
  return !ads.isReady(kDefaultPlacement) || ads.isShowing();
}

void GameManager::handleAdmob(const void* sender, const void* args) {
  (void)sender;
  (void)args;
  log::a("ADMOB EVENT");
}

void GameManager::handleAdmobClosed(const void* sender, const void* args) {
  (void)sender;
  (void)args;
  UpdateStatus("ADMOB");
}

void GameManager::UpdateStatus(const std::string& status) {
  if (OnUpdateStatus.empty()) return;
  OnUpdateStatus.invoke(nullptr, ProgressEventArgs(status));
}

void GameManager::writeLine(std::string line) { runtime_->log().write(std::move(line)); }
