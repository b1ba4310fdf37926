/*
 * Checks how touches and keys change state from frame to frame when input is injected between
 * ticks. One test watches from inside a component's update, the others read the input system after
 * each tick. Touches pass through began, stationary or moved, and ended before they vanish, and a
 * key counts as newly down for a single frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

using engine::TouchPhase;

namespace {

TEST(Input, TouchPhasesAcrossFrames) {
  engine::Runtime rt("");
  auto& input = rt.system<engine::Input>();
  std::vector<std::vector<TouchPhase>> frames;
  auto frame = [&] {
    rt.tick(1.0f / 60);
    frames.emplace_back();
  };
  // Appends each touch phase to the newest row of the list, so a row must be pushed before every
  // tick that runs its update; back() on an empty list is undefined.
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
  // Discards the warm-up row so that the rows below match the expected list one to one.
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
  // The ended touch is still visible for one frame; the empty last row shows it gone after that.
  EXPECT_EQ(frames, (std::vector<std::vector<P>>{{P::Began}, {P::Stationary}, {P::Moved}, {P::Ended}, {}}));
  (void)frame;
}

TEST(Input, ATapScriptBeginsAtItsTimeAndEndsNextFrame) {
  engine::Runtime rt("");
  auto& input = rt.system<engine::Input>();
  engine::InputScript taps({0.05f, 0.1f});
  std::vector<std::pair<int, TouchPhase>> seen;
  for (int i = 0; i < 10; ++i) {
    // Fed the time before the tick, which is the start time of the frame about to run.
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
  // No release was sent, so the key stays held after its down frame has passed.
  EXPECT_TRUE(input.keyHeld(engine::Key::Space));
}

}  // namespace
