#include <gtest/gtest.h>

#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/PlayerData.h"
#include "autoplay/LevelAutoplay.h"
#include "core/save/SaveCodec.h"
#include "engine/core/Random.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Plays the game headless as a player would, from the given scene (the first scene when empty),
// with a scripted input, and reads the interface at the end.
class ScreensEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    game = gameExecutable();
    if (game.empty()) GTEST_SKIP() << "the game executable is not built";
  }

  // Runs `seconds` of game time from a fresh data directory (holding `startSave` when one is
  // given), as a first start does (each run replays its whole script from the beginning); returns
  // the interface dump (null when the run failed).
  nlohmann::json play(const std::string& scene, float seconds, const std::string& script = "") {
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
    if (!startSave.empty()) TempDir::write(dir.file("player.dat"), startSave);
    const std::string scriptFile = dir.file("input.txt");
    std::ofstream(scriptFile) << script;
    std::ostringstream command;
    command << "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null " << game << " --headless --seconds " << seconds
            << " --ui-tree --data-dir " << dir.path().string() << " --input " << scriptFile;
    if (!scene.empty()) command << " --scene " << scene;
    command << " 2>&1";
    int status = 0;
    const std::string out = runAndCapture(command.str(), status);
    log = out;
    EXPECT_EQ(status, 0) << out;
    // The dump is the last line.
    std::string last, line;
    std::istringstream lines(out);
    while (std::getline(lines, line))
      if (!line.empty()) last = line;
    return nlohmann::json::parse(last, nullptr, false);
  }

  // The element named `name` (the first in drawing order), or null.
  static const nlohmann::json* element(const nlohmann::json& tree, const std::string& name) {
    for (const auto& e : tree["elements"])
      if (e["name"] == name) return &e;
    return nullptr;
  }
  // "T tap X Y" at the centre of a named element.
  static std::string tapOn(const nlohmann::json& tree, const std::string& name, float at) {
    const nlohmann::json* e = element(tree, name);
    EXPECT_NE(e, nullptr) << name;
    if (!e) return "";
    const auto& r = (*e)["rect"];
    std::ostringstream s;
    s << at << " tap " << (r[0].get<float>() + r[2].get<float>() / 2) << ' ' << (r[1].get<float>() + r[3].get<float>() / 2)
      << '\n';
    return s.str();
  }
  PlayerData saved() const { return SaveCodec::decode(TempDir::read(dir.file("player.dat"))); }

  std::string game, log;
  std::vector<std::uint8_t> startSave;
  TempDir dir;
};

TEST_F(ScreensEndToEnd, TheFirstStartGoesThroughTheSplashIntoLevelOne) {
  nlohmann::json tree = play("", 1);
  EXPECT_EQ(tree["scene"], "Scenes/Levels/L_1") << log;
  EXPECT_TRUE(saved().TutorialsData.basicTutorialCompleted);
  EXPECT_EQ(saved().TutorialsData.loadingScreenID, 1) << "the level's cover advanced the pictures";
}

// From an empty data folder: the splash, level one won, the next level, then its close button.
TEST_F(ScreensEndToEnd, AWonFirstLevelShowsInTheLevelSelectWhichChoosesTheNext) {
  LevelAutoplay::Options options;
  options.contentRoot = KESTRAVA_SOURCE_DIR "/content";
  options.scene = "Scenes/Levels/L_1";
  const AutoplayResult won = LevelAutoplay(options).play();
  ASSERT_EQ(won.outcome, "won") << won.error;
  // The splash takes the first frame: the level starts one frame later than on its own.
  std::string script;
  for (float shot : won.shots) script += LevelAutoplay::formatShotTime(shot + 1.0f / 60) + " tap 270 480\n";
  const float end = won.shots.back() + 2.5f;
  const nlohmann::json victory = play("", end, script);
  ASSERT_EQ(victory["scene"], "Scenes/Levels/L_1") << log;
  ASSERT_NE(element(victory, "nextBtn"), nullptr) << "the victory screen is up";
  script += tapOn(victory, "nextBtn", end + 0.2f);
  const nlohmann::json next = play("", end + 1.5f, script);
  ASSERT_EQ(next["scene"], "Scenes/Levels/L_2") << log;
  script += tapOn(next, "closeBtn", end + 1.7f);
  const nlohmann::json select = play("", end + 2.5f, script);
  ASSERT_EQ(select["scene"], "Scenes/LevelSelect") << log;

  int lit = 0;
  for (const auto& e : select["elements"])
    lit += e["name"] == "Lit" && e["path"].get<std::string>().find("/LevelButton1/") != std::string::npos;
  EXPECT_EQ(lit, won.stars) << "level one shows its stars";
  EXPECT_EQ((*element(select, "LevelButton2"))["on"], true) << "the level after the last completed";
  EXPECT_EQ((*element(select, "LevelButton1"))["on"], false);
}

TEST_F(ScreensEndToEnd, OptionsMusicOffIsInTheSave) {
  // Look at each screen before tapping on it, as a player does.
  const nlohmann::json select = play("LevelSelect", 0.3f);
  std::string script = tapOn(select, "OptionsButton", 0.2f);
  const nlohmann::json options = play("LevelSelect", 0.5f, script);
  ASSERT_NE(element(options, "MusicToggle"), nullptr) << log;
  EXPECT_EQ((*element(options, "MusicToggle"))["on"], true);
  EXPECT_EQ(element(options, "PlayButton"), nullptr) << "the grid is hidden";
  script += tapOn(options, "MusicToggle", 0.6f) + tapOn(options, "DoneButton", 0.9f);
  const nlohmann::json closed = play("LevelSelect", 1.2f, script);
  EXPECT_TRUE(saved().settingsData.musicMuted);
  EXPECT_EQ(element(closed, "MusicToggle"), nullptr);
  EXPECT_NE(element(closed, "PlayButton"), nullptr);
}

TEST_F(ScreensEndToEnd, AProfileNameTypedInTheMenuIsSavedInCapitals) {
  const nlohmann::json menu = play("ArcadeSelect", 0.3f);
  std::string script = tapOn(menu, "ProfileButton", 0.2f);
  const nlohmann::json box = play("ArcadeSelect", 0.5f, script);
  script += tapOn(box, "NameField", 0.6f) + "0.8 text Tom\n1.0 key Return\n";
  const nlohmann::json edited = play("ArcadeSelect", 1.2f, script);
  EXPECT_EQ(saved().profileData.playerName.value_or(""), "TOM");
  const nlohmann::json* label = element(edited, "Text");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ((*label)["text"], "TOM");
}

// A name that is no UTF-8 (from a save made elsewhere): the interface is still printed, the bad
// bytes shown as U+FFFD.
TEST_F(ScreensEndToEnd, AProfileNameThatIsNoUtf8StillPrintsTheInterface) {
  PlayerData data;
  data.startDay = 1;
  engine::Random random(1);
  data.profileData.reset(random);
  data.profileData.playerName = "T\xC0\x80M\xED\xA0\x80";
  startSave = SaveCodec::encode(data);
  const nlohmann::json menu = play("ArcadeSelect", 0.3f);
  const nlohmann::json box = play("ArcadeSelect", 0.5f, tapOn(menu, "ProfileButton", 0.2f));
  ASSERT_FALSE(box.is_discarded()) << log;
  const nlohmann::json* label = element(box, "Text");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ((*label)["text"].get<std::string>().substr(0, 1), "T");
  EXPECT_NE((*label)["text"].get<std::string>().find("\xEF\xBF\xBD"), std::string::npos) << (*label)["text"];
}

TEST_F(ScreensEndToEnd, ThePrivacyLinkIsLoggedInAnUnseenRun) {
  const nlohmann::json menu = play("ArcadeSelect", 0.3f);
  const nlohmann::json after = play("ArcadeSelect", 0.6f, tapOn(menu, "PrivacyButton", 0.2f));
  EXPECT_NE(log.find("open url: https://"), std::string::npos) << log;
  EXPECT_EQ(after["scene"], "Scenes/ArcadeSelect");
}

// A returning player, whose last level was L_3, starts L_12 from the grid, plays a little and quits:
// the next start opens L_12.
TEST_F(ScreensEndToEnd, ALevelStartedFromTheGridIsTheOneTheNextStartOpens) {
  PlayerData data;
  data.startDay = 1;
  engine::Random random(1);
  data.profileData.reset(random);
  data.TutorialsData.basicTutorialCompleted = true;
  data.lastLevelPlayed = "Scenes/Levels/L_3";
  startSave = SaveCodec::encode(data);
  const nlohmann::json select = play("LevelSelect", 0.3f);
  const std::string script = tapOn(select, "LevelButton12", 0.2f) + tapOn(select, "PlayButton", 0.4f);
  const nlohmann::json after = play("LevelSelect", 2.5f, script);
  EXPECT_EQ(after["scene"], "Scenes/Levels/L_12") << log;
  EXPECT_EQ(saved().lastLevelPlayed.value_or(""), "Scenes/Levels/L_12");
  startSave = TempDir::read(dir.file("player.dat"));
  const nlohmann::json next = play("", 0.5f);
  EXPECT_EQ(next["scene"], "Scenes/Levels/L_12") << log;
}

}  // namespace
