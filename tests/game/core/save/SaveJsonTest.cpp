/*
 * Checks the JSON form of a save: its exact text, the way back to equal values, and the error
 * messages for JSON that does not fit. The tests dump to text and parse that text again, so what
 * is read back has really passed through characters. sample() supplies the awkward values, among
 * them an absent string, an infinity and a negative coin, and the float test adds random bit
 * patterns.
 */
#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "core/save/SaveCodec.h"
#include "core/save/SaveFormatError.h"
#include "core/save/SaveJson.h"

namespace {

PlayerData sample() {
  PlayerData data;
  auto level = std::make_shared<LevelProgress>();
  level->levelID = "A1";
  // 1.9 has no exact float form. Printed as a double it would show a long tail of digits, so the
  // text test can tell whether the shortest form that reads back is used.
  level->result = 1.9f;
  level->coinsCollected = {4, -2};
  data.levels_progress.push_back(level);
  auto unnamed = std::make_shared<LevelProgress>();
  unnamed->levelID = std::nullopt;
  // JSON has no number for infinity, so this one has to travel as the string "-Infinity".
  unnamed->result = -std::numeric_limits<float>::infinity();
  data.levels_progress.push_back(unnamed);
  data.adDay = -1;
  // One character of three UTF-8 bytes, to take text outside ASCII through the round trip.
  data.profileData.playerName = "\xE5\x9D\xA6";
  data.VERSION = 2;
  return data;
}

TEST(SaveJson, PrintsFieldNamesInOrderShortestFloatsAndNulls) {
  const std::string text = SaveJson::toJson(sample()).dump();
  EXPECT_NE(text.find(R"({"levelID":"A1","result":1.9,"completed":false,"numStars":0,"coinsCollected":[4,-2]})"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(R"("levelID":null,"result":"-Infinity")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("lastLevelPlayed":null)"), std::string::npos) << text;
  // Position 2 is right after the opening brace and quote, which makes this the first field.
  EXPECT_EQ(text.find("levels_progress"), 2u);
  EXPECT_LT(text.find("TutorialsData"), text.find("VERSION"));
}

TEST(SaveJson, RoundTripsEverySaveValue) {
  // nlohmann::json keeps object keys sorted, so after parsing the fields no longer stand in their
  // printed order and fromJson has to find them by name.
  EXPECT_TRUE(SaveJson::fromJson(nlohmann::json::parse(SaveJson::toJson(sample()).dump())).sameValues(sample()));
  // Floats survive their shortest text form, whatever their bits.
  std::mt19937 random(3);
  PlayerData data;
  for (int i = 0; i < 2000; ++i) {
    auto level = std::make_shared<LevelProgress>();
    float value;
    // Draws again when the exponent bits are all ones, which means an infinity or a NaN. The other
    // patterns, including negative zero and subnormals, are kept.
    do {
      value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    } while (!std::isfinite(value));
    level->result = value;
    data.levels_progress.push_back(level);
  }
  const PlayerData back = SaveJson::fromJson(nlohmann::json::parse(SaveJson::toJson(data).dump()));
  for (std::size_t i = 0; i < data.levels_progress.size(); ++i) {
    // Comparing bits tells 0 from -0, which a float comparison would treat as equal.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back.levels_progress[i]->result),
              std::bit_cast<std::uint32_t>(data.levels_progress[i]->result));
  }
}

TEST(SaveJson, RefusesJsonThatIsNoSaveNamingThePlace) {
  const nlohmann::json good = nlohmann::json::parse(SaveJson::toJson(sample()).dump());
  // Places are written as a path from $, with list indexes counted from 0. 4294967296 is 2 to the
  // 32nd and would become 0 if cut to 32 bits, and 1e300 is far above the largest float, about
  // 3.4e38.
  const std::vector<std::pair<std::string, std::function<void(nlohmann::json&)>>> edits{
      {"$.adDay: missing", [](nlohmann::json& j) { j.erase("adDay"); }},
      {"$.adDya: unknown field", [](nlohmann::json& j) { j["adDya"] = 1; }},
      {"$.VERSION: expected an integer", [](nlohmann::json& j) { j["VERSION"] = "2"; }},
      {"$.adCount: integer out of the 32-bit range", [](nlohmann::json& j) { j["adCount"] = 4294967296LL; }},
      {"$.levels_progress[1].completed: expected true or false", [](nlohmann::json& j) { j["levels_progress"][1]["completed"] = 1; }},
      {"$.levels_progress[0].coinsCollected[1]: expected an integer", [](nlohmann::json& j) { j["levels_progress"][0]["coinsCollected"][1] = 0.5; }},
      {"$.profileData.playerName: expected a string or null", [](nlohmann::json& j) { j["profileData"]["playerName"] = 7; }},
      {"$.levels_progress[0].result: number out of the float range", [](nlohmann::json& j) { j["levels_progress"][0]["result"] = 1e300; }},
      {"$: expected an object", [](nlohmann::json& j) { j = nlohmann::json::array(); }},
  };
  for (const auto& [message, edit] : edits) {
    nlohmann::json bad = good;
    edit(bad);
    try {
      SaveJson::fromJson(bad);
      ADD_FAILURE() << message << ": accepted";
    } catch (const SaveFormatError& e) {
      // The whole message must match, so rewording an error or changing its path format breaks
      // this test.
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

}  // namespace
