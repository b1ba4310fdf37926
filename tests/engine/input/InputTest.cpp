#include <gtest/gtest.h>

#include <limits>
#include <regex>
#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

using engine::LocalDateTime;
using engine::TouchPhase;

namespace {

TEST(Clock, DayOfYearAndCalendarArithmetic) {
  EXPECT_EQ((LocalDateTime{2024, 12, 31}).dayOfYear(), 366);
  EXPECT_EQ((LocalDateTime{2023, 12, 31}).dayOfYear(), 365);
  EXPECT_EQ((LocalDateTime{2023, 3, 1}).dayOfYear(), 60);
  EXPECT_EQ((LocalDateTime{2014, 12, 29}).dayOfWeek(), 1);  // a Monday
  LocalDateTime next = LocalDateTime{2023, 12, 31, 23, 0}.addDays(1);
  EXPECT_EQ(next.year, 2024);
  EXPECT_EQ(next.dayOfYear(), 1);
  EXPECT_EQ(next.hour, 23);
}

TEST(Random, SeededDrawsRepeatAndStayInRange) {
  engine::Random a(7), b(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = a.range(1, 1000);
    EXPECT_EQ(v, b.range(1, 1000));
    EXPECT_GE(v, 1);
    EXPECT_LT(v, 1000);
    seen.insert(v);
    EXPECT_LE(a.insideUnitSphere().length(), 1.0f);
    b.insideUnitSphere();
  }
  EXPECT_GT(seen.size(), 800u);
  EXPECT_EQ(a.range(5, 5), 5);
  std::string id = a.uuid();
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << id;
  EXPECT_NE(id, a.uuid());
}

// Our own ranges over the standard's fully specified generator: these draws are the same with every
// standard library, so a seed plays the same game on every platform.
TEST(Random, ASeedGivesTheSameDrawsEverywhere) {
  engine::Random r(2024);
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(r.range(0, 1000));
  EXPECT_EQ(ints, (std::vector<int>{974, 969, 181, 714, 12, 877}));
  EXPECT_EQ(r.value(), 0.93645072f);
  EXPECT_EQ(r.value(), 0.566819847f);
  EXPECT_EQ(r.value(), 0.233465195f);
  EXPECT_EQ(r.range(-3, -1), -3);
  EXPECT_EQ(r.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), -1858736228);
  EXPECT_EQ(r.uuid(), "9eb025fc-6f74-417a-af05-a508d1282d5a");
}

TEST(Input, TouchPhasesAcrossFrames) {
  engine::Runtime rt("");
  auto& input = rt.system<engine::Input>();
  std::vector<std::vector<TouchPhase>> frames;
  auto frame = [&] {
    rt.tick(1.0f / 60);
    frames.emplace_back();
  };
  struct Watch : engine::Component {
    engine::Input* input;
    std::vector<std::vector<TouchPhase>>* out;
    void update() override {
      for (const auto& t : input->touches()) out->back().push_back(t.phase);
    }
  };
  auto& w = rt.createObject("w").addComponent<Watch>();
  w.input = &input;
  w.out = &frames;
  frames.emplace_back();
  rt.tick(1.0f / 60);  // the watcher's start frame
  frames.clear();
  frames.emplace_back();
  input.beginTouch(1, {10, 20});
  rt.tick(1.0f / 60);
  frames.emplace_back();
  rt.tick(1.0f / 60);
  frames.emplace_back();
  input.moveTouch(1, {11, 20});
  rt.tick(1.0f / 60);
  frames.emplace_back();
  input.endTouch(1, {11, 20});
  rt.tick(1.0f / 60);
  frames.emplace_back();
  rt.tick(1.0f / 60);
  using P = TouchPhase;
  EXPECT_EQ(frames, (std::vector<std::vector<P>>{{P::Began}, {P::Stationary}, {P::Moved}, {P::Ended}, {}}));
  (void)frame;
}

TEST(Input, ATapScriptBeginsAtItsTimeAndEndsNextFrame) {
  engine::Runtime rt("");
  auto& input = rt.system<engine::Input>();
  engine::InputScript taps({0.05f, 0.1f});
  std::vector<std::pair<int, TouchPhase>> seen;
  for (int i = 0; i < 10; ++i) {
    taps.beforeFrame(input, rt.time().time);
    rt.tick(1.0f / 60);
    for (const auto& t : input.touches()) seen.emplace_back(i, t.phase);
  }
  // Frame 3 starts at 0.05 s, frame 6 at 0.1 s.
  EXPECT_EQ(seen, (std::vector<std::pair<int, TouchPhase>>{
                      {3, TouchPhase::Began}, {4, TouchPhase::Ended}, {6, TouchPhase::Began}, {7, TouchPhase::Ended}}));
  EXPECT_TRUE(taps.finished());
}

TEST(Input, KeysGoDownForOneFrame) {
  engine::Runtime rt("");
  auto& input = rt.system<engine::Input>();
  input.pressKey(engine::Key::Space);
  rt.tick(1.0f / 60);
  EXPECT_TRUE(input.keyDown(engine::Key::Space));
  rt.tick(1.0f / 60);
  EXPECT_FALSE(input.keyDown(engine::Key::Space));
  EXPECT_TRUE(input.keyHeld(engine::Key::Space));
}

}  // namespace
