/*
 * Runs the static GameManager against a real temporary folder: first run, restart, damaged or
 * blocked save files, then level setup, stars, adverts and analytics. The usual path is init, a
 * change to playerData in memory, Save, and a decode of the file, so memory and disk are checked
 * apart. init loads only while nothing is inited, so a test that wants another load must call
 * shutdown or restart first. The fixture's fixed clock makes the day of the year, and so whether a
 * load rewrites the save, predictable.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <regex>

#include "GameManagerFixture.h"
#include "core/LEVELS.h"
#include "core/save/SaveFile.h"
#include "engine/platform/Platform.h"
#include "nrbf/Writer.h"

namespace {

using GameManagerTest = GameManagerFixture;

TEST_F(GameManagerTest, FirstRunCreatesTheSaveAtOnce) {
  GameManager::init(*runtime_);
  ASSERT_TRUE(GameManager::inited);
  EXPECT_EQ(GameManager::saveLocation(), savePath());
  const PlayerData saved = savedData();
  EXPECT_TRUE(saved.sameValues(*GameManager::playerData));
  EXPECT_TRUE(saved.levels_progress.empty());
  EXPECT_FALSE(saved.notificationShowed);
  EXPECT_FALSE(saved.lastLevelPlayed.has_value());
  EXPECT_EQ(saved.adYear, 0);
  EXPECT_EQ(saved.adDay, -1);
  // 9 February is day 31 + 9 = 40; later loads compare the current day of the year with this
  // value.
  EXPECT_EQ(saved.startDay, 40);
  EXPECT_EQ(saved.VERSION, 2);
  EXPECT_EQ(saved.profileData.numCoins, 3);
  EXPECT_TRUE(saved.profileData.publicResults);
  EXPECT_EQ(saved.profileData.playerCharacterID, 1);
  EXPECT_TRUE(std::regex_match(*saved.profileData.playerName, std::regex("Player_([1-9]|[1-9][0-9]|[1-9][0-9][0-9])")));
  EXPECT_TRUE(std::regex_match(*saved.profileData.playerGUID,
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
  EXPECT_TRUE(saved.settingsData.showNotifications && saved.settingsData.vibrate);
  EXPECT_FALSE(saved.settingsData.musicMuted || saved.settingsData.soundMuted);
  EXPECT_EQ(runtime_->targetFrameRate(), 60);
  EXPECT_FALSE(runtime_->shadowsEnabled());
  EXPECT_TRUE(GameManager::isMobile);
  EXPECT_FALSE(GameManager::holdToFire);
  // Ten letters and a newline make 11 bytes, the size the next test compares against.
  EXPECT_EQ(TempDir::read(dir_.file("analytics.log")), std::vector<std::uint8_t>({'i', 'n', 'i', 't', 'i', 'a', 'l', 'i', 'z', 'e', '\n'}));
}

TEST_F(GameManagerTest, OnlyTheFirstInitOfAProcessLoads) {
  GameManager::init(*runtime_);
  // With the save gone, a second load would act as a first run and create the file again, which
  // the last check would see.
  std::filesystem::remove(savePath());
  GameManager::init(*runtime_);
  EXPECT_FALSE(TempDir::read(dir_.file("analytics.log")).size() > 11);
  EXPECT_FALSE(std::filesystem::exists(savePath()));
}

TEST_F(GameManagerTest, ALoadOnAnotherDayOfTheYearMarksTheNotificationAndSaves) {
  struct Case {
    int year, month, day;
    bool rewritten;
  };
  // The save was made on day 40 of 2024 (9 February).
  for (const Case c : {Case{2024, 2, 9, false}, Case{2025, 2, 9, false}, Case{2024, 2, 10, true}, Case{2023, 12, 31, true}}) {
    GameManager::shutdown();
    std::filesystem::remove(savePath());
    setDate(2024, 2, 9);
    GameManager::init(*runtime_);
    const auto before = saveBytes();
    setDate(c.year, c.month, c.day);
    restart();
    EXPECT_EQ(GameManager::playerData->notificationShowed, c.rewritten) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(saveBytes() != before, c.rewritten);
    EXPECT_EQ(savedData().notificationShowed, c.rewritten);
  }
  // Once true it stays true, also back on the start day.
  setDate(2024, 2, 9);
  restart();
  EXPECT_TRUE(GameManager::playerData->notificationShowed);
}

TEST_F(GameManagerTest, VersionOneSavesKeepHoldToFire) {
  // Only version 1 turns holdToFire on; 0 and 2 both leave it off, so the rule is equality and not
  // "older than 2".
  for (const auto& [version, hold] : {std::pair{1, true}, std::pair{2, false}, std::pair{0, false}}) {
    PlayerData data;
    // Matches the fixture's day 40, so loading does not mark the notification.
    data.startDay = 40;
    data.VERSION = version;
    writeSave(data);
    restart();
    EXPECT_EQ(GameManager::holdToFire, hold) << version;
    EXPECT_EQ(savedData().VERSION, version);  // never migrated
  }
}

TEST_F(GameManagerTest, AMissingSaveIsLoggedAndWrittenByTheNextSave) {
  // Deleted while the game runs, or never made because the first-run write failed (the disk full
  // then): the next save writes it, once there is room again.
  for (const bool firstRunFailed : {false, true}) {
    GameManager::shutdown();
    runtime_->log().clear();
    std::filesystem::remove(savePath());
    // A directory at the temporary name makes the first write fail, which stands in for a full
    // disk.
    if (firstRunFailed) std::filesystem::create_directory(savePath() + ".tmp");
    GameManager::init(*runtime_);
    if (firstRunFailed) {
      EXPECT_TRUE(logged("ERROR: SAVE FAILED"));
      std::filesystem::remove(savePath() + ".tmp");
    }
    std::filesystem::remove(savePath());
    GameManager::playerData->profileData.numCoins = 50;
    GameManager::Save();
    EXPECT_TRUE(logged("ERROR: SAVE FILE NOT FOUND:" + savePath())) << firstRunFailed;
    EXPECT_EQ(savedData().profileData.numCoins, 50) << firstRunFailed;
  }
}

TEST_F(GameManagerTest, AStaleTemporaryFileIsRemovedAtStart) {
  GameManager::init(*runtime_);
  const auto before = saveBytes();
  TempDir::write(savePath() + ".tmp", {'h', 'a', 'l', 'f'});
  restart();
  EXPECT_FALSE(std::filesystem::exists(savePath() + ".tmp"));
  EXPECT_EQ(saveBytes(), before);
}

// Runs `step` (which saves) on another thread; should it block (a FIFO opened for writing waits
// for a reader), a reader is opened to release it and the test fails instead of hanging.
void withoutBlocking(const std::string& fifo, const std::function<void()>& step) {
  // The caller waits for the step to end before it goes on, so the manager's static state is not
  // used by two threads at once.
  auto done = std::async(std::launch::async, step);
  if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) return;
  ADD_FAILURE() << "the save blocked on " << fifo;
  // O_NONBLOCK lets this open return at once even without a writer; the waiting writer then gets
  // its reader and goes on.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  // The reader stays open until the step ends, as closing it earlier would break the pipe under a
  // save still writing.
  done.wait();
  if (reader >= 0) ::close(reader);
}

TEST_F(GameManagerTest, NothingPlantedAtTheTemporaryNameIsWrittenThroughOrBlocksASave) {
  struct Case {
    const char* what;
    bool atStart;  // planted before the process starts, else while it runs
    std::function<void(const std::string& temporary)> plant;
  };
  const std::vector<std::uint8_t> letter{'d', 'e', 'a', 'r', ' ', 'd', 'i', 'a', 'r', 'y'};
  const std::string other = dir_.file("diary.txt");
  // The relative link to player.dat is resolved from the link's own folder, so it points at the
  // save itself; writing through it would change the save in place.
  const std::vector<Case> cases{
      {"a link to another file", false, [&](const std::string& t) { std::filesystem::create_symlink(other, t); }},
      {"a link to another file", true, [&](const std::string& t) { std::filesystem::create_symlink(other, t); }},
      {"a link to the save", false, [](const std::string& t) { std::filesystem::create_symlink("player.dat", t); }},
      {"a dangling link", false, [&](const std::string& t) { std::filesystem::create_symlink(dir_.file("none"), t); }},
      {"a FIFO", false, [](const std::string& t) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); }},
      {"a FIFO", true, [](const std::string& t) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.what) + (c.atStart ? " at start" : " while running");
    GameManager::shutdown();
    // remove deletes a link or FIFO itself and not what it points to, so each case starts from an
    // empty folder.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) std::filesystem::remove(entry.path());
    TempDir::write(other, letter);
    // Runs before the planting, so the at-start cases have a save from day 40 that the changed
    // date forces them to rewrite.
    GameManager::init(*runtime_);
    if (c.atStart) {
      GameManager::shutdown();
      c.plant(savePath() + ".tmp");
      setDate(2024, 2, 10);  // another day: the start rewrites the save
      withoutBlocking(savePath() + ".tmp", [&] { GameManager::init(*runtime_); });
      setDate(2024, 2, 9);
    } else {
      c.plant(savePath() + ".tmp");
    }
    GameManager::playerData->profileData.numCoins = 71;
    withoutBlocking(savePath() + ".tmp", [] { GameManager::Save(); });
    EXPECT_EQ(TempDir::read(other), letter) << what;
    // symlink_status looks at the entry itself: had the planted link been renamed over the save,
    // status would follow it and could still report a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(savePath()))) << what;
    EXPECT_EQ(savedData().profileData.numCoins, 71) << what;
    // Reading the link's own status also catches a dangling link, which a plain exists would
    // report as absent.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(savePath() + ".tmp"))) << what;
  }
}

TEST_F(GameManagerTest, ALinkedSaveIsWrittenThroughItsLink) {
  std::filesystem::create_directory(dir_.file("elsewhere"));
  const std::string real = dir_.file("elsewhere/player.dat");
  PlayerData data;
  data.startDay = 40;
  TempDir::write(real, SaveCodec::encode(data));
  std::filesystem::create_symlink("elsewhere/player.dat", savePath());
  GameManager::init(*runtime_);
  GameManager::playerData->profileData.numCoins = 61;
  GameManager::Save();
  // Renaming a new file onto savePath would replace the link and leave the real file stale, so the
  // write has to resolve the link first.
  EXPECT_TRUE(std::filesystem::is_symlink(savePath()));
  EXPECT_EQ(SaveCodec::decode(TempDir::read(real)).profileData.numCoins, 61);
  EXPECT_FALSE(std::filesystem::exists(real + ".tmp"));
}

TEST_F(GameManagerTest, AShorterRewriteKeepsTheOldTailAndStillLoads) {
  GameManager::init(*runtime_);
  // 300 letters make this file longer than the save with the two-letter name, so the second write
  // has old bytes left past its end.
  GameManager::playerData->profileData.playerName = std::string(300, 'N');
  GameManager::Save();
  const auto longSave = saveBytes();
  GameManager::playerData->profileData.playerName = "BO";
  GameManager::Save();
  const auto stream = SaveCodec::encode(*GameManager::playerData);
  const auto file = saveBytes();
  ASSERT_LT(stream.size(), longSave.size());
  ASSERT_EQ(file.size(), longSave.size());
  EXPECT_TRUE(std::equal(stream.begin(), stream.end(), file.begin()));
  // The bytes past the new stream are the old ones at the same offsets, so a loader must stop at
  // the stream's end and not at the file's.
  EXPECT_TRUE(std::equal(file.begin() + static_cast<std::ptrdiff_t>(stream.size()), file.end(),
                         longSave.begin() + static_cast<std::ptrdiff_t>(stream.size())));
  restart();
  EXPECT_EQ(GameManager::playerData->profileData.playerName, "BO");
}

TEST_F(GameManagerTest, AnUnreadableSaveIsKeptAsideAndTheGameStartsAfresh) {
  PlayerData valid;
  valid.startDay = 40;
  valid.profileData.numCoins = 777;
  const auto good = SaveCodec::encode(valid);
  // Bytes that are no save, a truncated save, and a valid stream whose root is another record.
  nrbf::Graph otherRoot = SaveCodec::toGraph(valid);
  // characterItems is an object in the same graph; as root it gives a stream that parses yet does
  // not hold a PlayerData at the top.
  otherRoot.root = std::get<nrbf::NodeRef>(*otherRoot.classAt(otherRoot.root)->member("characterItems"));
  const std::vector<std::vector<std::uint8_t>> bad{
      {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'},
      std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)),
      nrbf::Writer::write(otherRoot)};
  for (std::size_t i = 0; i < bad.size(); ++i) {
    GameManager::shutdown();
    runtime_->log().clear();
    TempDir::write(savePath(), bad[i]);
    GameManager::init(*runtime_);
    // The clock stands still, so all three files ask for the same name: the first gets it plain,
    // the second ends in -2 and the third in -3.
    const std::string kept = savePath() + ".corrupt-20240209-102030" + (i == 0 ? "" : "-" + std::to_string(i + 1));
    EXPECT_EQ(TempDir::read(kept), bad[i]) << i;
    ASSERT_EQ(runtime_->log().lines().size(), 1u) << i;
    const std::string& line = runtime_->log().lines()[0];
    EXPECT_NE(line.find(savePath() + " "), std::string::npos) << line;
    EXPECT_NE(line.find(kept), std::string::npos) << line;
    // Three coins, not the 777 of the save the bad bytes came from, show that no part of it was
    // used.
    EXPECT_EQ(savedData().profileData.numCoins, 3) << "a first-run save replaces it";
    EXPECT_TRUE(GameManager::inited);
  }
}

TEST_F(GameManagerTest, ASaveThatIsNoRegularFileOrTooLargeIsKeptAsideWithoutBlocking) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  // A FIFO would block an opening reader, the two devices never reach an end, and player.dat
  // linked to itself cannot be resolved, so the kind of file has to be known before reading.
  const std::vector<Case> cases{
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"a link to /dev/zero", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
      {"a link to /dev/urandom", [](const std::string& path) { std::filesystem::create_symlink("/dev/urandom", path); }},
      {"a loop of links", [](const std::string& path) { std::filesystem::create_symlink("player.dat", path); }},
      {"a huge file", [](const std::string& path) {
         TempDir::write(path, {0});
         // One byte over the limit, reached by changing the length instead of writing the data.
         std::filesystem::resize_file(path, SaveFile::kMaxBytes + 1);
       }},
  };
  for (const Case& c : cases) {
    GameManager::shutdown();
    runtime_->log().clear();
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) std::filesystem::remove(entry.path());
    c.make(savePath());
    GameManager::init(*runtime_);
    EXPECT_TRUE(logged("ERROR: SAVE FILE UNREADABLE: " + savePath() + " kept as")) << c.what;
    EXPECT_EQ(savedData().profileData.numCoins, 3) << c.what;
  }
}

TEST_F(GameManagerTest, AnUnreadableSaveThatCannotBeKeptAsideIsNeverWrittenOver) {
  // Every name the bad file could be kept under is taken.
  const std::string base = savePath() + ".corrupt-20240209-102030";
  TempDir::write(base, {'x'});
  // The plain name and the suffixes -2 to -999 make 999 taken names, which exhausts the search.
  for (int i = 2; i < 1000; ++i) TempDir::write(base + "-" + std::to_string(i), {'x'});
  const std::vector<std::uint8_t> bad{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
  TempDir::write(savePath(), bad);
  GameManager::init(*runtime_);
  EXPECT_TRUE(logged("could not be kept aside"));
  EXPECT_EQ(GameManager::playerData->profileData.numCoins, 3) << "the run goes on as a first run";

  runtime_->log().clear();
  GameManager::playerData->profileData.numCoins = 40;
  // The failed move is remembered past init: Save refuses to touch the file and says so, while the
  // game keeps running on first-run data.
  GameManager::Save();
  EXPECT_EQ(saveBytes(), bad);
  EXPECT_TRUE(logged("ERROR: SAVE FILE NOT WRITTEN: " + savePath()));
  EXPECT_FALSE(std::filesystem::exists(savePath() + ".tmp"));
}

TEST_F(GameManagerTest, ARewrittenSaveKeepsItsPermissions) {
  GameManager::init(*runtime_);
  // 0444 forbids even the owner to write, yet the save must be updated and end up read-only again.
  for (const auto mode : {std::filesystem::perms(0600), std::filesystem::perms(0640), std::filesystem::perms(0444)}) {
    std::filesystem::permissions(savePath(), mode);
    GameManager::playerData->profileData.numCoins += 1;
    GameManager::Save();
    EXPECT_EQ(std::filesystem::status(savePath()).permissions(), mode) << static_cast<int>(mode);
    EXPECT_EQ(savedData().profileData.numCoins, GameManager::playerData->profileData.numCoins);
  }
}

TEST_F(GameManagerTest, AFailedWriteLeavesTheOldFileAndTheRecords) {
  GameManager::init(*runtime_);
  const auto before = saveBytes();
  std::filesystem::create_directory(savePath() + ".tmp");  // the temporary file cannot be made
  GameManager::playerData->profileData.numCoins = 99;
  GameManager::Save();
  EXPECT_TRUE(logged("ERROR: SAVE FAILED"));
  EXPECT_EQ(saveBytes(), before);
  // The change stays in memory, so a later save can still write it once the obstacle is gone.
  EXPECT_EQ(GameManager::playerData->profileData.numCoins, 99);
}

TEST_F(GameManagerTest, SetupLevelOfATableLevelAddsOneSavedRecord) {
  GameManager::init(*runtime_);
  GameManager::setupLevel("A3", -1);
  const auto record = GameManager::currentLevelProgress;
  ASSERT_EQ(savedData().levels_progress.size(), 1u);
  EXPECT_EQ(savedData().levels_progress[0]->levelID, "A3");
  EXPECT_EQ(GameManager::currentLevelData, LEVELS::getLevelData("A3"));
  // The second call finds the record and writes nothing: with the file gone, a write would log.
  std::filesystem::remove(savePath());
  GameManager::setupLevel("A3", -1);
  EXPECT_EQ(GameManager::currentLevelProgress, record);
  EXPECT_FALSE(logged("SAVE FILE NOT FOUND"));
  EXPECT_EQ(GameManager::playerData->levels_progress.size(), 1u);
}

TEST_F(GameManagerTest, SetupLevelOutsideTheTableMakesAnUnsavedLevel) {
  GameManager::init(*runtime_);
  // The table ends at A46, so this level gets data and a progress record of its own that are not
  // added to playerData.
  GameManager::setupLevel("A50", -1);
  EXPECT_TRUE(GameManager::playerData->levels_progress.empty());
  EXPECT_TRUE(savedData().levels_progress.empty());
  EXPECT_EQ(GameManager::currentLevelProgress->levelID, "A50");
  EXPECT_EQ(GameManager::currentLevelData->timerTarget, 999.0f);
  EXPECT_EQ(GameManager::currentLevelData->musicID, MusicTracks::TRACK1);
  EXPECT_TRUE(GameManager::currentLevelData->hasNextLevel);
  EXPECT_EQ(GameManager::currentLevelData->nextLevelIndex, 51);
}

TEST_F(GameManagerTest, SetupLevelFillsOnlyAnUnknownNextLevel) {
  GameManager::init(*runtime_);
  GameManager::setupLevel("A7", -1);
  // The result is written into the shared table entry, so it outlasts the call.
  EXPECT_EQ(LEVELS::getLevelData("A7")->nextLevelIndex, 8);
  // A value other than -1 counts as known and is kept.
  LEVELS::getLevelData("A9")->nextLevelIndex = 3;
  GameManager::setupLevel("A9", -1);
  EXPECT_EQ(GameManager::currentLevelData->nextLevelIndex, 3);
  // The id holds no digits to count on from, so the index stays -1.
  GameManager::setupLevel("Abc", -1);
  EXPECT_EQ(GameManager::currentLevelData->nextLevelIndex, -1);
}

TEST_F(GameManagerTest, GetNumStarsAddsUpEveryRecord) {
  GameManager::init(*runtime_);
  EXPECT_EQ(GameManager::getNumStars(), 0);
  for (const auto& [id, stars] : {std::pair{"A1", 3}, std::pair{"A2", 2}, std::pair{"A3", 0}}) {
    // Asking for an id without a record adds one that getNumStars sees, which is why the stars set
    // here reach the sum.
    GameManager::LoadLevelProgress(id)->numStars = stars;
  }
  EXPECT_EQ(GameManager::getNumStars(), 5);
}

TEST_F(GameManagerTest, TheDailyAdComesBackOnANewDayOrYear) {
  GameManager::init(*runtime_);
  EXPECT_TRUE(GameManager::canWatchDailyAd()) << "never watched";
  GameManager::watchRewardedAd();
  EXPECT_EQ(GameManager::playerData->adDay, 40);
  EXPECT_EQ(GameManager::playerData->adYear, 2024);
  EXPECT_FALSE(GameManager::canWatchDailyAd()) << "watched today";
  setDate(2024, 2, 10);
  EXPECT_TRUE(GameManager::canWatchDailyAd()) << "watched yesterday";
  setDate(2024, 12, 31);
  GameManager::watchRewardedAd();
  // 2024 is a leap year, so the stored day is 366 and the new one is 1; a test for a later day
  // number alone would refuse the advert.
  setDate(2025, 1, 1);
  EXPECT_TRUE(GameManager::canWatchDailyAd()) << "31 December, then 1 January";
}

// An advert service that shows at once and hands the result to the test.
class ScriptedAds : public engine::AdService {
 public:
  bool isReady(const std::string& placement) const override { return ready && placement == readyPlacement; }
  bool isShowing() const override { return showing; }
  // Keeps the callback instead of calling it, so a test picks the result and may deliver it more
  // than once.
  void show(const std::string& placement, std::function<void(engine::AdResult)> done) override {
    // Throws before recording anything, so shownIn and callback keep their earlier values.
    if (throws) throw std::runtime_error("no adverts today");
    shownIn = placement;
    callback = std::move(done);
  }
  bool ready = true;
  bool showing = false;
  bool throws = false;
  std::string readyPlacement;
  std::string shownIn = "(none)";
  std::function<void(engine::AdResult)> callback;
};

TEST_F(GameManagerTest, AdvertResultsAreAnnouncedAndPayOneCoinWhenAwaited) {
  auto owned = std::make_unique<ScriptedAds>();
  // The reference stays valid after the move below, which hands over ownership but leaves the
  // object where it is.
  ScriptedAds& ads = *owned;
  runtime_->platform().setAds(std::move(owned));
  GameManager::init(*runtime_);
  std::vector<std::string> statuses;
  GameManager::OnUpdateStatus.add([&](const void* sender, const ProgressEventArgs& args) {
    EXPECT_EQ(sender, nullptr);
    statuses.push_back(args.Status);
  });
  GameManager::playerData->adCount = 4;
  GameManager::showAd(true);
  EXPECT_EQ(GameManager::playerData->adCount, 0);
  EXPECT_EQ(ads.shownIn, "");
  // 3 coins plus 1 make 4; showAd(true) asked for the payment and this result uses that request
  // up.
  ads.callback(engine::AdResult::Finished);
  EXPECT_EQ(GameManager::playerData->profileData.numCoins, 4);
  // The same result again pays nothing, as no reward is awaited any more, and the status drops its
  // reward suffix.
  ads.callback(engine::AdResult::Finished);
  EXPECT_EQ(GameManager::playerData->profileData.numCoins, 4);
  ads.callback(engine::AdResult::Skipped);
  ads.callback(engine::AdResult::Failed);
  ads.callback(static_cast<engine::AdResult>(9));
  EXPECT_EQ(statuses, (std::vector<std::string>{"COMPLETED_REWARD", "COMPLETED", "SKIP", "FAILED", ""}));
  EXPECT_EQ(savedData().profileData.numCoins, 3) << "the coin waits for the next save";

  statuses.clear();
  // From here only this placement is ready, which separates the rewarded check from the plain one.
  ads.readyPlacement = "rewardedVideoZone";
  EXPECT_TRUE(GameManager::isAdRewardReady());
  EXPECT_FALSE(GameManager::isAdReady());
  GameManager::showAdRewarded();
  EXPECT_EQ(ads.shownIn, "rewardedVideoZone");
  ads.callback(engine::AdResult::Finished);
  EXPECT_EQ(statuses, std::vector<std::string>{"REWARD_COMPLETED"});
  EXPECT_EQ(GameManager::playerData->profileData.numCoins, 4) << "the rewarded handler pays nothing";

  ads.throws = true;
  // An advert service that throws must not take the game down: showAd swallows the exception.
  EXPECT_NO_THROW(GameManager::showAd(false));
  GameManager::handleAdmobClosed(nullptr, nullptr);
  GameManager::handleAdmob(nullptr, nullptr);
  EXPECT_EQ(statuses.back(), "ADMOB");
  EXPECT_TRUE(logged("ADMOB EVENT"));
}

TEST_F(GameManagerTest, AdvertsAreDisabledOffThePhones) {
  auto owned = std::make_unique<ScriptedAds>();
  ScriptedAds& ads = *owned;
  runtime_->platform().setAds(std::move(owned));
  GameManager::init(*runtime_);
  // The same idle, ready service is accepted once the platform is Android, so here the platform
  // alone disables the adverts.
  EXPECT_TRUE(GameManager::adDisabled(true));
  EXPECT_TRUE(GameManager::adDisabled(false));
  runtime_->platform().setKind(engine::PlatformKind::Android);
  EXPECT_FALSE(GameManager::adDisabled(true));
  EXPECT_FALSE(GameManager::adDisabled(false)) << "ready in the default placement";
  ads.showing = true;
  EXPECT_TRUE(GameManager::adDisabled(false));
  ads.showing = false;
  ads.ready = false;
  EXPECT_TRUE(GameManager::adDisabled(false));
}

class ThrowingAnalytics : public engine::Analytics {
 public:
  void initialize() override { throw std::runtime_error("offline"); }
  void progressionEvent(engine::ProgressionStatus, const std::string&) override {}
};

TEST_F(GameManagerTest, AnalyticsFailuresAreIgnored) {
  runtime_->platform().setAnalytics(std::make_unique<ThrowingAnalytics>());
  EXPECT_NO_THROW(GameManager::init(*runtime_));
  EXPECT_TRUE(GameManager::inited);
}

}  // namespace
