#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/GameManager.h"
#include "core/save/SaveCodec.h"
#include "engine/core/Runtime.h"
#include "autoplay/AutoplayBatch.h"
#include "game/HeadlessSession.h"
#include "autoplay/LevelAutoplay.h"
#include "level/LevelManager.h"
#include "support/GameProcess.h"
#include "support/FixedDay.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const std::string kContent = KESTRAVA_SOURCE_DIR "/content";

std::string tapList(const std::vector<float>& taps) {
  std::string out;
  for (float t : taps) out += (out.empty() ? "" : ",") + LevelAutoplay::formatShotTime(t);
  return out;
}

// Plays the scene in this process with the given taps, as the headless runner does.
std::string playHere(const std::string& scene, const std::vector<float>& taps, const std::string& dataDir,
                     float* time = nullptr) {
  HeadlessSession session(kContent, dataDir);
  fixTheDay(session.runtime());
  EXPECT_TRUE(session.loadScene(scene));
  LevelManager* manager = session.runtime().findFirst<LevelManager>();
  session.setTaps(taps);
  session.runUntil((taps.empty() ? 0 : taps.back()) + 4, [&] { return manager->isGameOver; });
  if (time) *time = manager->timePassed;
  if (!manager->isGameOver) return "unfinished";
  return GameManager::currentLevelProgress->completed ? "won" : "lost";
}

struct LevelRun {
  const char* scene;
  bool hold;
};
void PrintTo(const LevelRun& run, std::ostream* os) { *os << run.scene << (run.hold ? " hold" : " tap"); }

class Autoplay : public ::testing::TestWithParam<LevelRun> {};

TEST_P(Autoplay, WinsWithinTheThreeStarTimeAndReplaysTheSame) {
  LevelAutoplay::Options options;
  options.contentRoot = kContent;
  options.scene = GetParam().scene;
  options.holdToFire = GetParam().hold;
  AutoplayResult result = LevelAutoplay(options).play();
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.outcome, "won") << tapList(result.shots);
  EXPECT_LE(result.time, result.threeStarTarget);
  EXPECT_EQ(result.stars, 3);

  // The printed shots replay to the same end.
  TempDir dir;
  std::string error;
  ASSERT_TRUE(LevelAutoplay::prepareDataDirectory(kContent, dir.path().string(), GetParam().hold, error)) << error;
  float time = 0;
  EXPECT_EQ(playHere(GetParam().scene, result.shots, dir.path().string(), &time), "won");
  EXPECT_FLOAT_EQ(time, result.time);
}

INSTANTIATE_TEST_SUITE_P(Levels, Autoplay,
                         ::testing::Values(LevelRun{"Scenes/Levels/L_1", false}, LevelRun{"Scenes/Levels/L_1", true},
                                           LevelRun{"Scenes/Levels/L_2", false}, LevelRun{"Scenes/Levels/L_2", true},
                                           LevelRun{"Scenes/Levels/L_3", false}, LevelRun{"Scenes/Levels/L_3", true}),
                         [](const ::testing::TestParamInfo<LevelRun>& run) {
                           std::string name = fs::path(run.param.scene).filename().string();
                           return name + (run.param.hold ? "_hold" : "_tap");
                         });

// The look-ahead ends once no plan still growing could beat the quickest wins found; a full
// look-ahead must pick the same plans.
TEST(Autoplay, AnEarlyEndOfTheLookAheadPlaysTheSameRunAsTheWholeLookAhead) {
  // Levels on which plans whose first tap comes later win sooner.
  for (const auto& [scene, hold] : {std::pair{"Scenes/Levels/L_2", false}, {"Scenes/Levels/L_2", true},
                                    {"Scenes/Levels/L_4", true}}) {
    LevelAutoplay::Options options;
    options.contentRoot = kContent;
    options.scene = scene;
    options.holdToFire = hold;
    const AutoplayResult early = LevelAutoplay(options).play();
    options.settleEarly = false;
    const AutoplayResult whole = LevelAutoplay(options).play();
    EXPECT_EQ(early.outcome, "won") << scene;
    EXPECT_EQ(early.shots, whole.shots) << scene << (hold ? " hold" : " tap");
    EXPECT_EQ(early.time, whole.time) << scene << (hold ? " hold" : " tap");
  }
}

// Each job runs in a copy of this process: what it changes stays there, and one that dies without
// an answer leaves an empty one without disturbing the others or their order.
TEST(Autoplay, BlindFireTapsAtTheStatedCadenceInEachMode) {
  const struct {
    bool hold;
    float interval;
  } cases[] = {{false, 0.3f}, {true, 0.15f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hold ? "hold" : "tap");
    EXPECT_FLOAT_EQ(LevelAutoplay::blindFireInterval(c.hold), c.interval);
    LevelAutoplay::Options options;
    options.contentRoot = kContent;
    options.scene = "Scenes/Levels/L_1";  // a boss that takes more than one hit, so several shots fly
    options.holdToFire = c.hold;
    const AutoplayResult blind = LevelAutoplay(options).playBlind(LevelAutoplay::blindFireInterval(c.hold));
    ASSERT_EQ(blind.error, "");
    ASSERT_GE(blind.shots.size(), 2u);
    for (size_t i = 1; i < blind.shots.size(); ++i)
      EXPECT_NEAR(blind.shots[i] - blind.shots[i - 1], c.interval, 0.002f) << "shot " << i;
  }
}

TEST(AutoplayBatch, JobsRunInWorkersOfTheirOwnAndAnswerInTheirOrder) {
  static int touched = 0;
  const std::vector<std::string> answers = AutoplayBatch::runAll(
      4,
      [](size_t i) -> std::string {
        if (i == 2) ::_exit(3);
        touched += static_cast<int>(i) + 1;
        return std::to_string(i * i) + "/" + std::to_string(touched);
      },
      2);
  EXPECT_EQ(answers, (std::vector<std::string>{"0/1", "1/2", "", "9/4"}));
  EXPECT_EQ(touched, 0);
}

TEST(AutoplayBatch, WorkersGiveTheResultsOfRunsPlayedOneByOneInTheirOrder) {
  std::vector<LevelAutoplay::Options> runs;
  for (const auto& [scene, hold] : {std::pair{"Scenes/Levels/L_1", false}, {"Scenes/Levels/L_999", false},
                                    {"Scenes/Levels/L_1", true}}) {
    LevelAutoplay::Options options;
    options.contentRoot = kContent;
    options.scene = scene;
    options.holdToFire = hold;
    runs.push_back(options);
  }
  std::vector<AutoplayResult> batch = AutoplayBatch::playAll(runs, 2);
  ASSERT_EQ(batch.size(), runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    AutoplayResult alone = LevelAutoplay(runs[i]).play();
    EXPECT_EQ(batch[i].outcome, alone.outcome) << runs[i].scene;
    EXPECT_EQ(batch[i].time, alone.time) << runs[i].scene;
    EXPECT_EQ(batch[i].stars, alone.stars) << runs[i].scene;
    EXPECT_EQ(batch[i].shots, alone.shots) << runs[i].scene;
    EXPECT_EQ(batch[i].seed, alone.seed) << runs[i].scene;
    EXPECT_EQ(batch[i].error, alone.error) << runs[i].scene;
  }
  EXPECT_EQ(batch[0].outcome, "won");
  EXPECT_NE(batch[1].error, "") << "a scene that is not there is reported, not lost";
}

PlayerData runGame(const std::string& scene, const std::vector<float>& taps, const TempDir& dir) {
  const std::string command = gameExecutable() + " --headless --scene " + scene + " --seconds 6 --data-dir " +
                              dir.path().string() + " --taps " + tapList(taps) + " > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return SaveCodec::decode(TempDir::read(dir.file("player.dat")));
}

TEST(HeadlessGame, WinningTapsOnLevelOneLeaveACompletedRecordWithStars) {
  if (gameExecutable().empty()) GTEST_SKIP() << "the kestrava executable is not built";
  LevelAutoplay::Options options;
  options.contentRoot = kContent;
  options.scene = "Scenes/Levels/L_1";
  AutoplayResult won = LevelAutoplay(options).play();
  ASSERT_EQ(won.outcome, "won");
  // The shots are only the input; the outcome is checked against the level's rules. A1's target is
  // 4 s: tapping, the two- and three-star times are both 2 s. A first win with three stars pays 5 for
  // the level, 2 and 3 for the time objectives, on top of a new profile's 3 coins.
  TempDir dir;
  PlayerData save = runGame("Scenes/Levels/L_1", won.shots, dir);
  auto record = save.getLevelProgress("A1");
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->completed);
  EXPECT_EQ(record->numStars, 3);
  EXPECT_GT(record->result, 0);
  EXPECT_LE(record->result, 2.0f);
  EXPECT_EQ(save.profileData.numCoins, 3 + 5 + 2 + 3);
  EXPECT_FLOAT_EQ(record->result, won.time);
  // A slower win again pays nothing more and keeps the best time: the first shot stays (it starts
  // the timer), the rest come later until the line still wins, in a longer time.
  std::vector<float> slower;
  float slowerTime = 0;
  for (float delay = 0.25f; delay < 3 && slower.empty(); delay += 0.25f) {
    std::vector<float> taps = won.shots;
    for (size_t i = 1; i < taps.size(); ++i) taps[i] += delay;
    if (taps.size() == 1) taps.insert(taps.begin(), taps[0] - delay);  // one shot: an earlier miss first
    TempDir scratch;
    float time = 0;
    if (playHere("Scenes/Levels/L_1", taps, scratch.path().string(), &time) == "won" && time > won.time + 0.1f) {
      slower = taps;
      slowerTime = time;
    }
  }
  ASSERT_FALSE(slower.empty()) << "no slower winning line on level 1";
  PlayerData again = runGame("Scenes/Levels/L_1", slower, dir);
  EXPECT_EQ(again.profileData.numCoins, 13);
  EXPECT_EQ(again.getLevelProgress("A1")->numStars, 3);
  EXPECT_FLOAT_EQ(again.getLevelProgress("A1")->result, record->result) << "not the slower " << slowerTime;
}

TEST(HeadlessGame, ATapIntoTheTrafficOnLevelThreeLosesAndCompletesNothing) {
  if (gameExecutable().empty()) GTEST_SKIP() << "the kestrava executable is not built";
  // The first single tap that meets a vehicle on its way.
  float losing = -1;
  for (float t = 0.2f; t < 4 && losing < 0; t += 0.05f) {
    TempDir dir;
    if (playHere("Scenes/Levels/L_3", {t}, dir.path().string()) == "lost") losing = t;
  }
  ASSERT_GE(losing, 0) << "level 3 has no traffic on the firing line";
  TempDir dir;
  PlayerData save = runGame("Scenes/Levels/L_3", {losing}, dir);
  auto record = save.getLevelProgress("A3");
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(record->completed);
  EXPECT_EQ(record->numStars, 0);
}

}  // namespace
