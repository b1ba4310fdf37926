/*
 * Parses small text scripts of timed input and replays them against a real runtime, recording what
 * the input system shows in each frame. Events go in before a tick and are read back after it, so
 * an entry appears in the first frame whose start time has reached it. Malformed scripts must be
 * rejected with a message that names the line.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace engine {
namespace {

// What the game saw frame by frame: (frame, finger, phase, x, y), keys down and text.
struct Seen {
  std::vector<std::tuple<int, TouchPhase, float, float>> touches;
  std::vector<std::pair<int, Key>> keys;
  std::vector<std::pair<int, std::string>> text;
};

// Takes the script by value, since replaying uses it up. Enough frames must be given for all its
// entries to fall due, or the finished check fails.
Seen play(InputScript script, int frames) {
  Runtime rt("");
  Input& input = rt.system<Input>();
  // The height of 960 is what the expected touch rows are flipped against.
  input.setScreen(540, 960, 160);
  Seen seen;
  for (int i = 0; i < frames; ++i) {
    script.beforeFrame(input, rt.time().time);
    rt.tick(1.0f / 60);
    for (const Touch& t : input.touches()) seen.touches.emplace_back(i, t.phase, t.position.x, t.position.y);
    for (Key k : {Key::Space, Key::LeftAlt, Key::Return})
      if (input.keyDown(k)) seen.keys.emplace_back(i, k);
    if (!input.text().empty()) seen.text.emplace_back(i, input.text());
  }
  EXPECT_TRUE(script.finished());
  return seen;
}

TEST(InputScript, ReplaysTapsHoldsKeysAndTextOnTheirFrames) {
  std::string error;
  // The key and text lines stand last but are due first, so entries need not be in time order.
  auto script = InputScript::parse(
      "# a comment, then a blank line\n"
      "\n"
      "0.05 tap 100 200\n"
      "0.1 down 10 0\n"
      "0.12 down 20 0\n"
      "0.15 up 30 959\n"
      "0 key Left Alt\n"
      "0.02 text Ada L.\n",
      error);
  ASSERT_TRUE(script) << error;
  // Frame n starts at n/60 s: 0.05 is frame 3 and 0.1 is frame 6, while 0.12 lies between frames 7
  // and 8 and so shows in 8.
  Seen seen = play(*script, 12);
  using P = TouchPhase;
  // Window pixels from the top-left become rows from the bottom: 960 - 1 - y.
  EXPECT_EQ(seen.touches, (std::vector<std::tuple<int, P, float, float>>{
                              {3, P::Began, 100, 759}, {4, P::Ended, 100, 759},  // the tap
                              {6, P::Began, 10, 959}, {7, P::Stationary, 10, 959},
                              {8, P::Moved, 20, 959}, {9, P::Ended, 30, 0}}));
  EXPECT_EQ(seen.keys, (std::vector<std::pair<int, Key>>{{0, Key::LeftAlt}}));
  EXPECT_EQ(seen.text, (std::vector<std::pair<int, std::string>>{{2, "Ada L."}}));
}

TEST(InputScript, BadLinesAreNamedByNumber) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"1 tap 10\n", "line 1: expected \"tap X Y\" with X and Y in window pixels"},
      {"0.5 tap 1 2\nsoon tap 1 2\n", "line 2: expected a game time in seconds, got \"soon\""},
      {"-1 up 1 2\n", "line 1: expected a game time in seconds, got \"-1\""},
      {"1 key Hyper\n", "line 1: unknown key \"Hyper\""},
      {"1 swipe 1 2\n", "line 1: expected tap, down, up, key or text, got \"swipe\""},
      {"1\n", "line 1: expected tap, down, up, key or text after the time"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::parse(c.script, error)) << c.script;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace engine
