/*
 * Feeds hand-built SDL events to SdlInput and checks what Input reports after the runtime ticks. A
 * builder fills an SDL_Event, Harness::feed passes it to the adapter, Harness::frame ticks once,
 * and then touches, keys, text or wheel are read. Some states, such as a touch that began or
 * ended, last a single frame, so the number of frame calls between events is part of what each
 * test checks.
 */
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/SdlInput.h"

namespace engine {
namespace {

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  // Zero stands for an ordinary mouse here; a press that SDL derives from a touch carries
  // SDL_TOUCH_MOUSEID instead.
  e.button.which = 0;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger positions are fractions of the window from 0 to 1, unlike the pixel positions of mouse
// events.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// Members are built in declaration order: input refers into rt and sdl is built on input, so this
// order must stay.
struct Harness {
  Runtime rt{KESTRAVA_SOURCE_DIR "/tests/render/fixtures"};
  Input& input = rt.system<Input>();
  SdlInput sdl{input};
  Harness(int windowW = 540, int windowH = 960, int drawableW = 540, int drawableH = 960) {
    sdl.setWindowMetrics(windowW, windowH, drawableW, drawableH, 120);
  }
  // Also checks that the adapter reports the event as handled, so events it should decline go to
  // handleEvent directly.
  void feed(const SDL_Event& e) { EXPECT_TRUE(sdl.handleEvent(e)); }
  void frame() { rt.tick(1.0f / 60); }
};

// A click at a pixel reaches Input at that pixel counted from the bottom edge, in drawable pixels.
TEST(SdlInput, MouseClickBecomesATouchMeasuredFromTheBottom) {
  struct Case {
    const char* name;
    int windowW, windowH, drawableW, drawableH;
    int clickX, clickY;
    // The Y axis is flipped within the drawable: a click at 200 of 960 gives 959 - 200 = 759. With
    // a half-size window, (50, 100) is first doubled to (100, 200) and so ends at the same place.
    Vec2 expected;
  } cases[] = {
      {"plain", 540, 960, 540, 960, 100, 200, {100, 759}},
      {"top-left pixel", 540, 960, 540, 960, 0, 0, {0, 959}},
      {"bottom-left pixel", 540, 960, 540, 960, 0, 959, {0, 0}},
      {"high-dpi doubles", 270, 480, 540, 960, 50, 100, {100, 759}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(c.windowW, c.windowH, c.drawableW, c.drawableH);
    EXPECT_EQ(h.input.screenWidth(), c.drawableW);
    EXPECT_EQ(h.input.screenHeight(), c.drawableH);
    EXPECT_FLOAT_EQ(h.input.dpi(), 120);
    h.feed(mouseButton(SDL_MOUSEBUTTONDOWN, c.clickX, c.clickY));
    h.frame();
    ASSERT_EQ(h.input.touchCount(), 1);
    EXPECT_EQ(h.input.touches()[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(h.input.touches()[0].position.x, c.expected.x);
    EXPECT_FLOAT_EQ(h.input.touches()[0].position.y, c.expected.y);
  }
}

TEST(SdlInput, HoldingTheButtonIsOneTouchThroughItsPhases) {
  Harness h;
  h.feed(mouseMotion(10, 10));  // moving without the button is no touch
  h.frame();
  EXPECT_EQ(h.input.touchCount(), 0);

  h.feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
  h.frame();
  // A second frame without events turns Began into Stationary.
  h.frame();
  ASSERT_EQ(h.input.touchCount(), 1);
  EXPECT_EQ(h.input.touches()[0].phase, TouchPhase::Stationary);
  h.feed(mouseMotion(120, 100));
  h.frame();
  EXPECT_EQ(h.input.touches()[0].phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(h.input.touches()[0].position.x, 120);
  h.feed(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_BUTTON_RIGHT));  // other buttons do nothing
  // The touch ends where the button was released, at 130, not at the last motion's 120.
  h.feed(mouseButton(SDL_MOUSEBUTTONUP, 130, 100));
  h.frame();
  ASSERT_EQ(h.input.touchCount(), 1);
  EXPECT_EQ(h.input.touches()[0].phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(h.input.touches()[0].position.x, 130);
  h.frame();
  EXPECT_EQ(h.input.touchCount(), 0);
}

TEST(SdlInput, FingersAreSeparateTouchesInPixelsFromTheBottom) {
  Harness h;
  // x is 0.25 * 540 = 135, and y is a quarter of the height up from the bottom, 0.25 * 960 = 240.
  h.feed(finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
  h.feed(finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f));
  h.feed(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1));  // the mouse joins as a third touch
  h.frame();
  ASSERT_EQ(h.input.touchCount(), 3);
  // SDL's ids 77 and 78 and the mouse are renumbered from 0 in order of arrival.
  EXPECT_EQ(h.input.touches()[0].fingerId, 0);
  EXPECT_FLOAT_EQ(h.input.touches()[0].position.x, 135);
  EXPECT_FLOAT_EQ(h.input.touches()[0].position.y, 240);
  EXPECT_EQ(h.input.touches()[1].fingerId, 1);
  EXPECT_EQ(h.input.touches()[2].fingerId, 2);

  // Mouse events SDL makes up from touches are not counted twice.
  SDL_Event mirrored = mouseButton(SDL_MOUSEBUTTONDOWN, 300, 300);
  mirrored.button.which = SDL_TOUCH_MOUSEID;
  h.feed(mirrored);
  h.feed(finger(SDL_FINGERUP, 77, 0.25f, 0.75f));
  h.frame();
  // The lifted finger is still listed for this frame as Ended, beside the second finger and the
  // mouse; it is gone one frame later.
  EXPECT_EQ(h.input.touchCount(), 3);
  EXPECT_EQ(h.input.touches()[0].phase, TouchPhase::Ended);
  h.frame();
  EXPECT_EQ(h.input.touchCount(), 2);
}

TEST(SdlInput, LostFocusCancelsHeldTouches) {
  Harness h;
  h.feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
  h.frame();
  // The cancellation shows after the next tick, as a Canceled phase that lasts one frame.
  h.sdl.cancelTouches();
  h.frame();
  ASSERT_EQ(h.input.touchCount(), 1);
  EXPECT_EQ(h.input.touches()[0].phase, TouchPhase::Canceled);
  h.feed(mouseButton(SDL_MOUSEBUTTONUP, 100, 100));  // the late release changes nothing
  h.frame();
  EXPECT_EQ(h.input.touchCount(), 0);
}

TEST(SdlInput, KeysGoDownOnceAndRepeatsAreIgnored) {
  Harness h;
  h.feed(key(SDL_KEYDOWN, SDLK_LALT));
  h.feed(key(SDL_KEYDOWN, SDLK_SPACE));
  h.frame();
  EXPECT_TRUE(h.input.keyDown(Key::LeftAlt));
  EXPECT_TRUE(h.input.keyDown(Key::Space));
  h.feed(key(SDL_KEYDOWN, SDLK_SPACE, true));
  // keyDown is true only in the frame of the press, and the repeat must not raise it again while
  // keyHeld stays true.
  h.frame();
  EXPECT_FALSE(h.input.keyDown(Key::Space));
  EXPECT_TRUE(h.input.keyHeld(Key::Space));
  h.feed(key(SDL_KEYUP, SDLK_SPACE));
  h.frame();
  EXPECT_FALSE(h.input.keyHeld(Key::Space));
  // Unmapped keys still count as handled; the window event below is declined.
  EXPECT_TRUE(h.sdl.handleEvent(key(SDL_KEYDOWN, SDLK_q)));  // a key input does not use
  SDL_Event other{};
  other.type = SDL_WINDOWEVENT;
  EXPECT_FALSE(h.sdl.handleEvent(other));
}

// Typed text and wheel notches reach Input for one frame; a flipped wheel counts the other way.
TEST(SdlInput, TypedTextAndWheelNotchesLastOneFrame) {
  Harness h;
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The bytes C3 B6 form one UTF-8 character, which must arrive whole.
  SDL_strlcpy(text.text.text, "T\xC3\xB6m", sizeof text.text.text);
  h.feed(text);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  h.feed(wheel);
  wheel.wheel.y = 1;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  h.feed(wheel);
  h.frame();
  EXPECT_EQ(h.input.text(), "T\xC3\xB6m");
  // Notches add up within a frame: 2 from the normal wheel less 1 from the flipped one.
  EXPECT_FLOAT_EQ(h.input.wheelNotches(), 1);
  h.frame();
  EXPECT_EQ(h.input.text(), "");
  EXPECT_FLOAT_EQ(h.input.wheelNotches(), 0);
}

}  // namespace
}  // namespace engine
