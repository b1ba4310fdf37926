/*
 * Pins the numbers and text forms of the game's small helpers: costs, rewards and tier draws, time
 * and string formatting, the level table, the debug log and the time freeze. Many cases are tables
 * of input and expected output. Tests that attach a local sink to the global log detach it before
 * the sink goes away. The time freeze needs the manager fixture, as it works on a running
 * runtime's clock.
 */
#include <gtest/gtest.h>

#include "GameManagerFixture.h"
#include "core/GAMERULES.h"
#include "core/LEVELS.h"
#include "core/StringUtil.h"
#include "core/TimeManager.h"
#include "core/TimeUtil.h"
#include "engine/core/DebugLog.h"
#include "core/log.h"

namespace {

TEST(GAMERULES, UpgradeCostsFollowTheirFormulas) {
  // Each level from 2 on adds 3 + (level - 1) / 3 in whole numbers: level 4 is 9 + 4 = 13, level 7
  // is 21 + 5 = 26. Levels below 1 cost the same as level 1.
  const std::vector<std::pair<int, int>> costs{{-5, 3}, {0, 3}, {1, 3}, {2, 6}, {3, 9}, {4, 13}, {5, 17},
                                               {6, 21}, {7, 26}, {8, 31}, {9, 36}, {10, 42}};
  for (const auto& [level, cost] : costs) EXPECT_EQ(GAMERULES::getUpgradeCost(level), cost) << level;
  // The closed form agrees with adding step by step, far past any level a player reaches.
  float sum = GAMERULES::upgradeCost;
  // The sum ends near 1.5 million, below 2^24, so the float holds every whole number on the way
  // exactly.
  for (int level = 2; level < 3000; ++level) {
    sum += 3 + (level - 1) / 3;
    ASSERT_EQ(GAMERULES::getUpgradeCost(level), static_cast<int>(sum)) << level;
  }
  // Answers at once (no two-billion-step loop); past the int range the conversion gives INT32_MIN.
  EXPECT_EQ(GAMERULES::getUpgradeCost(2147483647), INT32_MIN);

  // Starts at 150 and doubles per level: level 5 is 150 x 16 = 2400.
  for (const auto& [level, cost] : std::vector<std::pair<int, int>>{{0, 150}, {1, 150}, {2, 300}, {3, 600}, {4, 1200}, {5, 2400}}) {
    EXPECT_EQ(GAMERULES::getUpgradeCostTurret(level), cost) << level;
  }
  EXPECT_EQ(GAMERULES::getUpgradeEffect(0), 1.0f);
  EXPECT_EQ(GAMERULES::getUpgradeEffect(10), 1.5f);
  for (const auto& [stars, coins] : std::vector<std::pair<int, int>>{{0, 0}, {1, 5}, {2, 2}, {3, 3}, {4, 0}}) {
    EXPECT_EQ(GAMERULES::getCoinRewardLevel(stars), coins) << stars;
  }
}

// Draws the values it is given.
class ScriptedRandom : public engine::Random {
 public:
  explicit ScriptedRandom(int value) : value_(value) {}
  int range(int minInclusive, int maxExclusive) override {
    // Checks that the caller draws from 0 to 9999, the scale the chances are given on.
    EXPECT_EQ(minInclusive, 0);
    EXPECT_EQ(maxExclusive, 10000);
    return value_;
  }

 private:
  int value_;
};

TEST(GAMERULES, TierNumberCountsTheChancesAboveTheDraw) {
  // The tier is 1 plus the number of chances greater than the draw: 4000 is under both for 3, 6000
  // only under 9000 for 2. A draw of 9000 equals that chance and does not count.
  for (const auto& [draw, tier] : std::vector<std::pair<int, int>>{{4000, 3}, {6000, 2}, {9500, 1}, {9000, 1}}) {
    ScriptedRandom random(draw);
    EXPECT_EQ(GAMERULES::getTierNumber({5000, 9000}, random), tier) << draw;
  }
  ScriptedRandom random(0);
  EXPECT_EQ(GAMERULES::getTierNumber({}, random), 1);
}

TEST(TimeUtil, FormatTimeTruncatesToHundredths) {
  // Each part is cut, not rounded: 83.456 s is 1 min, 23 s and 45 hundredths, and 59.999 s must
  // not become 60 s. Minutes may pass two digits, and for negative input seconds and hundredths
  // carry their own minus sign.
  const std::vector<std::tuple<float, const char*, const char*>> cases{
      {83.456f, "01:23.45", "01:23"}, {0, "00:00.00", "00:00"},       {59.999f, "00:59.99", "00:59"},
      {6000, "100:00.00", "100:00"},  {61, "01:01.00", "01:01"},      {0.05f, "00:00.05", "00:00"},
      {-1.5f, "00:-01.-50", "00:-01"}};
  for (const auto& [seconds, full, brief] : cases) {
    EXPECT_EQ(TimeUtil::formatTime(seconds), full) << seconds;
    EXPECT_EQ(GAMERULES::formatTime(seconds), full) << seconds;
    EXPECT_EQ(TimeUtil::formatTimeShort(seconds), brief) << seconds;
    EXPECT_EQ(GAMERULES::formatTimeShort(seconds), brief) << seconds;
  }
}

TEST(TimeUtil, WeekOfYearIsTheIsoWeek) {
  struct Case {
    int year, month, day, week;
  };
  // An ISO week belongs to the year that holds its Thursday: 29 December 2014 is a Monday whose
  // Thursday is 1 January 2015, hence week 1, while 1 January 2016 is a Friday and still in week
  // 53.
  for (const Case c : {Case{2014, 12, 29, 1}, Case{2016, 1, 1, 53}, Case{2015, 1, 1, 1}, Case{2021, 1, 3, 53},
                       Case{2021, 1, 4, 1}, Case{2024, 12, 30, 1}, Case{2020, 12, 31, 53}, Case{2024, 6, 15, 24}}) {
    engine::LocalDateTime at;
    at.year = c.year;
    at.month = c.month;
    at.day = c.day;
    EXPECT_EQ(TimeUtil::GetWeekOfYear(at), c.week) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(StringUtil, ParseIntFromStringTakesTheFirstRunOfDigits) {
  // The digits come back as text, so leading zeros survive.
  for (const auto& [text, digits] : std::vector<std::pair<std::string, std::string>>{
           {"L_7b12", "7"}, {"Scenes/Levels/L_12", "12"}, {"none", ""}, {"", ""}, {"0042x", "0042"}}) {
    EXPECT_EQ(StringUtil::parseIntFromString(text), digits) << text;
  }
}

TEST(StringUtil, ToUpperCapitalisesLatinLettersByCharacter) {
  // The limit counts characters of the result, with 0 for no limit: STRASSE has 7, so under a
  // limit of 6 the sharp s keeps its single character.
  const struct {
    std::string text, capitals;
    std::size_t limit;
  } cases[] = {
      {"player_7 zed", "PLAYER_7 ZED", 0},
      {"\xC3\xA0\xC3\xA9\xC3\xB1\xC3\xB8\xC3\xBE", "\xC3\x80\xC3\x89\xC3\x91\xC3\x98\xC3\x9E", 0},  // àéñøþ
      {"\xC3\xB7\xC3\x97\xC2\xB5", "\xC3\xB7\xC3\x97\xC2\xB5", 0},  // ÷ × µ: no letters to change
      {"\xC3\xBF", "\xC5\xB8", 0},                                      // ÿ to Ÿ
      {"\xC4\x81\xC4\x8D\xC4\x9F\xC4\xB3", "\xC4\x80\xC4\x8C\xC4\x9E\xC4\xB2", 0},  // āčğĳ
      {"\xC4\xBA\xC5\x82\xC5\x84\xC5\x88", "\xC4\xB9\xC5\x81\xC5\x83\xC5\x87", 0},  // ĺłńň
      {"\xC5\x91\xC5\x9B\xC5\xB1\xC5\xB7", "\xC5\x90\xC5\x9A\xC5\xB0\xC5\xB6", 0},  // őśűŷ
      {"\xC5\xBA\xC5\xBC\xC5\xBE", "\xC5\xB9\xC5\xBB\xC5\xBD", 0},  // źżž
      {"\xC4\xB1\xC5\xBF\xC4\xB8", "IS\xC4\xB8", 0},                  // ı ſ to I S; ĸ has no capital
      {"\xC3\x89\xC5\x81", "\xC3\x89\xC5\x81", 0},                    // capitals stay
      {"stra\xC3\x9F" "e", "STRASSE", 0},
      {"stra\xC3\x9F" "e", "STRASSE", 7},
      {"stra\xC3\x9F" "e", "STRA\xC3\x9F" "E", 6},
      {"\xCE\xB1\xD0\xB6\xE2\x82\xAC", "\xCE\xB1\xD0\xB6\xE2\x82\xAC", 0},  // αж€ are kept
      {"a\xFF\xC3", "A\xFF\xC3", 0},                                    // malformed bytes are kept
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringUtil::toUpper(c.text, c.limit), c.capitals) << c.text << " " << c.limit;
  }
  EXPECT_EQ(StringUtil::characterCount("stra\xC3\x9F" "e"), 6u);
}

TEST(LEVELS, TheTableHoldsTheCampaign) {
  // GameManager::setupLevel writes next-level indexes into these shared entries, so the table is
  // built anew before -1 is expected.
  LEVELS::rebuild();
  const auto& table = LEVELS::getLevelsData();
  ASSERT_EQ(table.size(), 46u);
  float total = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i]->levelID, "A" + std::to_string(i + 1));
    EXPECT_TRUE(table[i]->hasNextLevel);
    EXPECT_EQ(table[i]->nextLevelIndex, -1);
    EXPECT_EQ(table[i]->nextLevelArea, -1);
    EXPECT_EQ(table[i]->sceneID, "");
    total += table[i]->timerTarget;
  }
  EXPECT_EQ(total, 859.0f);
  EXPECT_EQ(table[0]->timerTarget, 5.0f);
  EXPECT_EQ(table[2]->musicID, MusicTracks::STEALTH_2);
  EXPECT_EQ(table[45]->timerTarget, 31.0f);
  EXPECT_EQ(table[45]->musicID, MusicTracks::STEALTH);
  EXPECT_TRUE(LEVELS::hasLevel("A46"));
  EXPECT_FALSE(LEVELS::hasLevel("a1"));
  EXPECT_FALSE(LEVELS::hasLevel("A47"));
}

TEST(LEVELS, AnUnknownIdLogsAndGivesTheFirstEntry) {
  engine::DebugLog sink;
  log::attach(sink);
  EXPECT_EQ(LEVELS::getLevelData("A12"), LEVELS::getLevelsData()[11]);
  EXPECT_TRUE(sink.lines().empty());
  EXPECT_EQ(LEVELS::getLevelData("A47"), LEVELS::getLevelsData()[0]);
  log::detach();
  EXPECT_EQ(sink.lines(), std::vector<std::string>{"ERROR GETTING LEVEL DATA"});
}

TEST(log, JoinsTheTextFormsWithCommas) {
  engine::DebugLog sink;
  log::attach(sink);
  log::a(1, "x", 2.5);
  log::a();
  // A bool is spelled as a word, while an enum value is written as its number, 4 for TRACK1.
  log::a(std::string("s"), 1.9f, true, -3L, MusicTracks::TRACK1);
  log::b(std::vector<int>{4, 5, 6});
  log::detach();
  log::a("dropped");
  EXPECT_EQ(sink.lines(), (std::vector<std::string>{"1, x, 2.5", "", "s, 1.9, True, -3, 4", "4, 5, 6"}));
}

using TimeFreeze = GameManagerFixture;

TEST_F(TimeFreeze, PauseTimeResetsAfterRealSeconds) {
  GameManager::init(*runtime_);
  for (const bool manager : {false, true}) {
    // The reset clears the helper's flag, whatever it held.
    bool& pausing = manager ? TimeManager::isPausing : TimeUtil::isPausing;
    pausing = true;
    if (manager) {
      TimeManager::pauseTime(2, 0.5f);
    } else {
      TimeUtil::pauseTime(2, 0.5f);
    }
    EXPECT_FLOAT_EQ(runtime_->time().timeScale, 1e-7f);
    // Nine ticks leave the freeze in place and eleven end it; stopping short of exactly 1 s keeps
    // float rounding from deciding the result. Game time is nearly still meanwhile, so the delay
    // has to run on real time.
    for (int frame = 0; frame < 9; ++frame) runtime_->tick(0.1f);  // 0.9 s of real time
    EXPECT_FLOAT_EQ(runtime_->time().timeScale, 1e-7f) << manager;
    for (int frame = 0; frame < 2; ++frame) runtime_->tick(0.1f);
    EXPECT_EQ(runtime_->time().timeScale, 1.0f) << manager;
    EXPECT_FALSE(pausing) << manager;
  }
}

}  // namespace
