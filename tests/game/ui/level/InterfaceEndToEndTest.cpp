/*
 * Runs the built game as a separate process with scripted taps and judges it by two results: the
 * interface it prints at the end and the save file it leaves behind. Positions for later taps are
 * read from the interface an earlier run printed, so a test plays, looks, adds a tap and plays
 * again from the start. This works only while the same input gives the same run. Without a built
 * executable the tests are skipped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/LevelAutoplay.h"
#include "core/save/SaveCodec.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The game run headless with scripted input ("T tap X Y" lines, window pixels from the top-left of
// the default 540 x 960 window); the interface as it stands at the end.
nlohmann::json playScripted(const std::string& scene, const TempDir& data, float seconds,
                            const std::vector<std::string>& input) {
  TempDir scriptDir;
  const std::string script = scriptDir.file("input.txt");
  // The stream is a temporary that closes at the end of this statement, so the script is fully
  // written before the game starts.
  std::ofstream(script) << [&] {
    std::string text;
    for (const std::string& line : input) text += line + "\n";
    return text;
  }();
  const std::string command = gameExecutable() + " --headless --scene " + scene + " --seconds " +
                              std::to_string(seconds) + " --data-dir " + data.path().string() + " --input " +
                              script + " --ui-tree 2>/dev/null";
  int status = 0;
  const std::string out = runAndCapture(command, status);
  EXPECT_EQ(status, 0) << command;
  // The interface is the last line printed. The search starts one before the final newline, so
  // that it finds the newline in front of that line: in "log\n{}\n" it starts at index 5, finds
  // index 3 and the text from 4 on is parsed. With a single line the whole output is taken.
  const size_t lastLine = out.find_last_of('\n', out.size() > 1 ? out.size() - 2 : 0);
  // With exceptions off, bad JSON gives a discarded value, which is not an object, so element()
  // returns null for it.
  return nlohmann::json::parse(out.substr(lastLine == std::string::npos ? 0 : lastLine + 1), nullptr, false);
}

// The element whose path ends with `suffix`, or null.
const nlohmann::json* element(const nlohmann::json& tree, const std::string& suffix) {
  if (!tree.is_object()) return nullptr;
  for (const auto& e : tree["elements"]) {
    const std::string path = e["path"];
    // Compares characters and not whole names, and the first hit wins. A bare "CoinText" would fit
    // both the shop's label and the top strip's, so callers name the parent too. The returned
    // pointer goes into the tree and is valid only as long as the tree is.
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
      return &e;
  }
  return nullptr;
}

std::string tapAt(float time, const nlohmann::json& e) {
  // Aims at the centre of x, y, width and height: {100, 200, 80, 40} at 0.3 gives "0.300000 tap
  // 140.000000 220.000000".
  const auto& r = e["rect"];
  return std::to_string(time) + " tap " + std::to_string(r[0].get<float>() + r[2].get<float>() / 2) + " " +
         std::to_string(r[1].get<float>() + r[3].get<float>() / 2);
}

const std::vector<std::uint8_t> kNoSave{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};

TEST(InterfaceEndToEnd, AnUnreadableSaveIsToldAtStartAndOkLeadsOnToPlay) {
  if (gameExecutable().empty()) GTEST_SKIP() << "the kestrava executable is not built";
  TempDir data;
  TempDir::write(data.file("player.dat"), kNoSave);
  // A tap at the screen centre while the box is up reaches neither the box's buttons nor the tank.
  nlohmann::json tree = playScripted("Scenes/Levels/L_1", data, 1, {"0.3 tap 270 480"});
  const nlohmann::json* message = element(tree, "DialogBox/Window/MessageText");
  ASSERT_NE(message, nullptr) << tree.dump();
  const nlohmann::json* ok = element(tree, "DialogBox/Window/OkButton");
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE((*ok)["interactable"].get<bool>());
  EXPECT_NE(element(tree, "Tutorial/LowerText"), nullptr) << "the tap fired a shot";
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(data.path()))
    if (entry.path().filename().string().rfind("player.dat.corrupt-", 0) == 0) kept.push_back(entry.path().filename());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_NE((*message)["text"].get<std::string>().find(kept[0]), std::string::npos) << (*message)["text"];
  // The unreadable bytes survive unchanged under the new name, while player.dat has become a fresh
  // save, which starts with 3 coins.
  EXPECT_EQ(TempDir::read(data.file(kept[0])), kNoSave);
  EXPECT_EQ(SaveCodec::decode(TempDir::read(data.file("player.dat"))).profileData.numCoins, 3);

  // Next start, the same again: OK closes the box and the next tap fires (the fire hint goes).
  TempDir::write(data.file("player.dat"), kNoSave);
  // ok points into tree. The tap is built from it before the assignment replaces the tree; after
  // this line ok must not be used.
  tree = playScripted("Scenes/Levels/L_1", data, 1, {tapAt(0.3f, *ok), "0.6 tap 270 480"});
  EXPECT_EQ(element(tree, "DialogBox/Window/OkButton"), nullptr) << tree.dump();
  EXPECT_EQ(element(tree, "Tutorial/LowerText"), nullptr) << "no shot after OK";
}

TEST(InterfaceEndToEnd, WinningLevelOneThenBuyingInTheShopSavesTheLevelAndTheCoinsSpent) {
  if (gameExecutable().empty()) GTEST_SKIP() << "the kestrava executable is not built";
  LevelAutoplay::Options options;
  options.contentRoot = KESTRAVA_SOURCE_DIR "/content";
  options.scene = "Scenes/Levels/L_1";
  const AutoplayResult won = LevelAutoplay(options).play();
  // The rest needs a win: the shot times are replayed below, and the last one is read with back().
  ASSERT_EQ(won.outcome, "won");
  std::vector<std::string> input;
  for (float shot : won.shots) input.push_back(LevelAutoplay::formatShotTime(shot) + " tap 270 480");
  const float ended = won.shots.back() + 1.5f;  // the end screen is up and its buttons take taps

  // Each step is replayed from the start in a fresh data folder, adding one tap found on the
  // interface the step before showed.
  auto step = [&](float seconds) {
    // The folder is deleted when step returns, so the save is decoded here and handed back by
    // value. input is captured by reference, so each call plays the taps added so far.
    TempDir data;
    nlohmann::json tree = playScripted("Scenes/Levels/L_1", data, seconds, input);
    return std::make_pair(tree, SaveCodec::decode(TempDir::read(data.file("player.dat"))));
  };
  auto [atEnd, wonSave] = step(ended);
  // 3 coins to start with, then 5, 2 and 3 for the three objectives: 13.
  EXPECT_EQ(wonSave.profileData.numCoins, 3 + 5 + 2 + 3);
  const nlohmann::json* open = element(atEnd, "VictoryScreen/upgradesBtn");
  ASSERT_NE(open, nullptr) << atEnd.dump();
  EXPECT_TRUE((*open)["interactable"].get<bool>());
  EXPECT_NE(element(atEnd, "GameUI/tutorialUpgrade/Hint"), nullptr) << "the shop's tutorial points at it";

  input.push_back(tapAt(ended, *open));
  auto [inShop, unchanged] = step(ended + 1.2f);
  const nlohmann::json* buy = element(inShop, "UpgradesPanel/DefaultUpgradesPanel/BuyButton");
  ASSERT_NE(buy, nullptr) << inShop.dump();
  EXPECT_TRUE((*buy)["interactable"].get<bool>());
  EXPECT_EQ((*element(inShop, "UpgradesPanel/DefaultUpgradesPanel/HeaderText"))["text"], "Attack Rate");
  EXPECT_EQ((*element(inShop, "UpgradesPanel/DefaultUpgradesPanel/ValueText"))["text"], "100%");
  EXPECT_EQ((*element(inShop, "UpgradesPanel/DefaultUpgradesPanel/CoinText"))["text"], "13");
  ASSERT_NE(element(inShop, "CoinPanel/CoinText"), nullptr) << inShop.dump();
  EXPECT_EQ((*element(inShop, "CoinPanel/CoinText"))["text"], "COINS:13") << "the top strip's counter";
  EXPECT_EQ(unchanged.characterUpgrades.attackRate, 0);

  // One purchase costs 3 coins, raises attackRate from 0 to 1 and the shown value from 100% to
  // 105%, and completes the tutorial as well.
  input.push_back(tapAt(ended + 1.2f, *buy));
  auto [bought, save] = step(ended + 1.5f);
  EXPECT_EQ(save.characterUpgrades.attackRate, 1);
  EXPECT_EQ(save.profileData.numCoins, 13 - 3);
  EXPECT_TRUE(save.TutorialsData.upgradeTutorialCompleted);
  EXPECT_EQ((*element(bought, "UpgradesPanel/DefaultUpgradesPanel/ValueText"))["text"], "105%");
  EXPECT_EQ((*element(bought, "UpgradesPanel/DefaultUpgradesPanel/CoinText"))["text"], "10");
  EXPECT_EQ((*element(bought, "CoinPanel/CoinText"))["text"], "COINS:10") << "the top strip follows the purchase";
  EXPECT_EQ(element(bought, "GameUI/tutorialUpgrade/Hint"), nullptr);
}

}  // namespace
