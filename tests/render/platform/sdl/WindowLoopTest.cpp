#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderer.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/platform/sdl/WindowLoop.h"
#include "engine/render/Renderer.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/platform/sdl/WindowLoop.h"

namespace engine {
namespace {

// Records the application callbacks and updates it receives; focus keeps their order, so a loss
// followed by a gain reads false, true.
class AppEventSpy : public Component {
 public:
  std::vector<bool> focus;
  int quits = 0;
  int updates = 0;
  void update() override { ++updates; }
  void onApplicationFocus(bool focused) override { focus.push_back(focused); }
  void onApplicationQuit() override { ++quits; }
};

void pushWindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  // A failed assertion here leaves only this helper; the calling test carries on.
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// The order of the members matters: the loop is built from the runtime, window and renderer above
// it, and is destroyed before them. The spy belongs to the runtime, and the reference is good only
// while its object lives.
struct LoopHarness {
  // A lambda called on the spot fills in the settings, since the window needs them when it is
  // constructed.
  GlWindow window{[] {
    WindowSettings s;
    s.hidden = true;
    s.width = 90;
    s.height = 160;
    return s;
  }()};
  Runtime rt{KESTRAVA_SOURCE_DIR "/tests/render/fixtures"};
  NullRenderer renderer;
  WindowLoop loop{rt, window, renderer};
  AppEventSpy& spy = rt.createObject("Spy").addComponent<AppEventSpy>();
};

// A renderer that says whether the next frame is the one shown, and counts the frames it draws.
class StillRenderer : public Renderer {
 public:
  bool unchanged = false;
  int drawn = 0;
  void drawFrame(Runtime&, int, int) override { ++drawn; }
  bool frameUnchanged(Runtime&, int, int) override { return unchanged; }
};

TEST(WindowLoop, AFrameShowingTheSamePictureIsNotDrawnAndALongRestEndsWithInput) {
  GlWindow window{[] {
    WindowSettings s;
    s.hidden = true;
    s.width = 90;
    s.height = 160;
    return s;
  }()};
  Runtime rt{KESTRAVA_SOURCE_DIR "/tests/render/fixtures"};
  StillRenderer renderer;
  WindowLoop loop{rt, window, renderer};
  AppEventSpy& spy = rt.createObject("Spy").addComponent<AppEventSpy>();
  // Pumping first moves waiting system events into the queue, so that the flush drops them too; a
  // stray one could end the rest being counted below.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  ASSERT_TRUE(loop.frame(1.0f / 60));
  EXPECT_EQ(renderer.drawn, 1);
  renderer.unchanged = true;
  for (int i = 0; i < WindowLoop::kRestingFrames; ++i) {
    // Checked before each frame, so the loop has to start resting exactly after the last of
    // kRestingFrames unchanged frames, not sooner.
    EXPECT_FALSE(loop.resting()) << i;
    ASSERT_TRUE(loop.frame(1.0f / 60));
  }
  EXPECT_EQ(renderer.drawn, 1) << "nothing drawn while nothing changes";
  EXPECT_TRUE(loop.resting());
  EXPECT_EQ(spy.updates, 1 + WindowLoop::kRestingFrames) << "the game still runs every frame";
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
  // The renderer still reports an unchanged picture, so the key ends the rest without causing a
  // drawing; the count reaches 2 only with the next frame.
  ASSERT_TRUE(loop.frame(1.0f / 60));
  EXPECT_FALSE(loop.resting()) << "input ends the rest";
  renderer.unchanged = false;
  ASSERT_TRUE(loop.frame(1.0f / 60));
  EXPECT_EQ(renderer.drawn, 2);
  EXPECT_EQ(loop.unchangedFrames(), 0);
}

TEST(WindowLoop, FocusAndClosingReachTheComponents) {
  LoopHarness h;
  // No frame has run yet: the screen size is already set once the loop is constructed.
  EXPECT_EQ(h.rt.system<Input>().screenWidth(), h.window.drawableWidth());
  ASSERT_TRUE(h.loop.frame(1.0f / 60));
  EXPECT_EQ(h.spy.updates, 1);
  EXPECT_EQ(h.renderer.framesDrawn(), 1);

  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  // Both events are handled within this one frame, in the order they were pushed.
  ASSERT_TRUE(h.loop.frame(1.0f / 60));
  EXPECT_EQ(h.spy.focus, (std::vector<bool>{false, true}));

  pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(h.loop.frame(1.0f / 60));
  EXPECT_EQ(h.spy.quits, 1);
  EXPECT_EQ(h.spy.updates, 2) << "the closing frame is not run";
  EXPECT_FALSE(h.loop.frame(1.0f / 60));
  EXPECT_EQ(h.spy.quits, 1) << "quit is delivered once";
}

TEST(WindowLoop, AFrameStepReplacesTheRealTime) {
  LoopHarness h;
  h.loop.setFrameStep(0.25f);
  // Two steps of 0.25 make 0.5, although 0.01 and 2 seconds were passed in. A step of 0 then
  // switches the override off, and 0.125 is added as it is.
  h.loop.frame(0.01f);
  h.loop.frame(2.0f);
  EXPECT_FLOAT_EQ(h.rt.time().time, 0.5f) << "each frame counts as the step, short or long";
  h.loop.setFrameStep(0);
  h.loop.frame(0.125f);
  EXPECT_FLOAT_EQ(h.rt.time().time, 0.625f) << "back to real time";
}

TEST(WindowLoop, LosingFocusEndsAHeldClick) {
  LoopHarness h;
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 10;
  press.button.y = 10;
  SDL_PushEvent(&press);
  h.loop.frame(1.0f / 60);
  auto& input = h.rt.system<Input>();
  ASSERT_EQ(input.touchCount(), 1);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  h.loop.frame(1.0f / 60);
  // No button release was sent; the touch stays listed for this frame so that components can see
  // it was cancelled.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled);
}

TEST(WindowLoop, F5StartsTheSceneAgainAtNormalSpeed) {
  LoopHarness h;
  ASSERT_TRUE(h.rt.loadSceneNow("Scenes/BoxInFront"));
  // A Ref turns false once its object is destroyed, where a plain pointer would be left dangling.
  Ref<GameObject> before(h.rt.objects().front().get());
  // Stopped time shows that the restart works while the game is paused and also resets the speed.
  h.rt.time().timeScale = 0;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F5;
  SDL_PushEvent(&key);
  h.loop.frame(1.0f / 60);
  EXPECT_FALSE(before) << "the old scene's objects are gone";
  EXPECT_EQ(h.rt.activeScenePath(), "Scenes/BoxInFront");
  EXPECT_FLOAT_EQ(h.rt.time().timeScale, 1);
}

TEST(WindowLoop, AStalledFrameCountsAsTheMaximumFrameTime) {
  LoopHarness h;
  h.loop.frame(5.0f);
  // Only the scaled time is capped; the unscaled time keeps the full 5 seconds.
  EXPECT_FLOAT_EQ(h.rt.time().deltaTime, 1.0f / 3);  // a third of a second at most
  EXPECT_FLOAT_EQ(h.rt.time().unscaledDeltaTime, 5.0f);
}

}  // namespace
}  // namespace engine
