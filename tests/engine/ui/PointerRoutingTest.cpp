/*
 * Sends touches through canvases built in code and checks which object receives them, when a press
 * and release make a click, and what the rest of the scene learns about the touch. Tests lay out
 * objects in a fresh CanvasScene, run a frame, then change the input and run another frame before
 * reading click counts, recorded calls, tints or the router's answers. Two units are in play:
 * objects are placed in reference pixels from the middle, touches in screen pixels, and a
 * reference pixel is half a screen pixel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/PointerHandler.h"
#include "engine/ui/CanvasScene.h"

namespace engine {
namespace {

// Counts pointer downs and ups, and whether the up was over it.
struct Recorder : Component, PointerHandler {
  // Kept in call order, so a test can check the pairing of downs and ups as well as their number.
  std::vector<std::string> calls;
  void onPointerDown(const PointerEvent&) override { calls.push_back("down"); }
  void onPointerUp(const PointerEvent& e) override { calls.push_back(e.overPressedObject ? "up over" : "up off"); }
};

TEST(PointerRouting, TheTopmostTargetWinsByCanvasOrderThenDrawOrder) {
  CanvasScene s;
  GameObject& upper = s.canvas(5);
  GameObject& lower = s.canvas(0);  // created later, sorted below
  Button& onTop = s.button(upper, "OnTop");
  Button& below = s.button(lower, "Below");
  // 200 reference pixels right of the middle is 100 screen pixels, so both panels are centred at
  // (370, 480) and span x 320 to 420, clear of the buttons, which end at x 320.
  GameObject& first = s.panel(lower, "First", {200, 0});
  GameObject& second = s.panel(lower, "Second", {200, 0});  // a later sibling draws over the first
  GameObject& child = s.panel(first, "ChildOfFirst");       // below `second`: drawn before it
  (void)below;
  (void)child;
  int clicks = 0;
  onTop.onClick.add([&] { ++clicks; });
  s.frame();
  EXPECT_EQ(&s.router().raycast(kCentre)->gameObject(), &onTop.gameObject());
  EXPECT_EQ(&s.router().raycast({370, 480})->gameObject(), &second);
  s.tap(kCentre);
  EXPECT_EQ(clicks, 1);
  // With no target under the point the router returns null, so the raycasts above may be
  // dereferenced only because something is there.
  EXPECT_EQ(s.router().raycast({10, 10}), nullptr);
}

TEST(PointerRouting, GroupsThatBlockNothingOrAreFadedOutLetTouchesThrough) {
  struct Case {
    const char* name;
    bool blocksRaycasts;
    float alpha;
    bool coverHit;
  } cases[] = {
      {"an opaque cover takes the touch", true, 1, true},
      {"a cover that blocks nothing lets it through", false, 1, false},
      {"a cover faded out completely lets it through", true, 0, false},
      {"a half-faded cover still takes it", true, 0.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasScene s;
    GameObject& canvas = s.canvas();
    Button& button = s.button(canvas, "Button");
    // The group sits on a parent of the panel, so its settings have to reach the image below it.
    // The cover is created after the button and draws over it; at 400 reference pixels it hides
    // the button completely.
    GameObject& cover = s.rt.createObject("Cover", &canvas);
    auto& group = cover.addComponent<CanvasGroup>();
    group.blocksRaycasts = c.blocksRaycasts;
    group.alpha = c.alpha;
    s.panel(cover, "Panel", {0, 0}, {400, 400});
    int clicks = 0;
    button.onClick.add([&] { ++clicks; });
    s.frame();
    s.tap(kCentre);
    // The button's own click count shows where the touch went: 0 when the cover took it, 1 when it
    // fell through.
    EXPECT_EQ(clicks, c.coverHit ? 0 : 1);
  }
}

TEST(PointerRouting, AClickNeedsDownAndUpOnTheSameButtonWhileItTakesTaps) {
  struct Case {
    const char* name;
    Vec2 up;
    bool interactable;
    bool groupInteractable;
    int clicks;
  } cases[] = {
      {"down and up on it", kCentre, true, true, 1},
      {"slid off before lifting", {10, 10}, true, true, 0},
      {"slid onto the other button", {270, 700}, true, true, 0},
      {"a disabled button", kCentre, false, true, 0},
      {"under a group that is not interactable", kCentre, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasScene s;
    GameObject& canvas = s.canvas();
    // Placed on the canvas, the group governs both buttons through their ancestor, while
    // `interactable` below switches off just the first.
    auto& group = canvas.addComponent<CanvasGroup>();
    group.interactable = c.groupInteractable;
    Button& button = s.button(canvas, "Button");
    // 440 reference pixels up is 220 on screen, which centres this button at (270, 700), the
    // release point of the third case.
    Button& other = s.button(canvas, "Other", {0, 440});
    button.interactable = c.interactable;
    int clicks = 0, otherClicks = 0;
    button.onClick.add([&] { ++clicks; });
    other.onClick.add([&] { ++otherClicks; });
    s.frame();
    s.tap(kCentre, c.up);
    EXPECT_EQ(clicks, c.clicks);
    // A release over a button that was not pressed must not click it, even when the press began on
    // another button.
    EXPECT_EQ(otherClicks, 0);
  }
}

// The button spans x 220 to 320 and y 430 to 530 at first, and y 130 to 230 after sliding. A
// release at (276, 475) misses the moved button but is close to where the finger went down, so it
// still clicks; (270, 180) is on the moved button; (420, 480) is neither.
TEST(PointerRouting, AFingerHeldStillTapsAButtonThatSlidAwayUnderIt) {
  struct Case {
    const char* name;
    Vec2 up;
    int clicks;
  } cases[] = {
      {"lifted where it went down", kCentre, 1},
      {"lifted a few pixels off", kCentre + Vec2{6, -5}, 1},
      {"slid along with the button", kCentre + Vec2{0, -300}, 1},
      {"slid off onto nothing", kCentre + Vec2{150, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasScene s;
    Button& button = s.button(s.canvas(), "Button");
    int clicks = 0;
    button.onClick.add([&] { ++clicks; });
    s.frame();
    // The touch is driven by hand instead of with tap(), because the button has to move in a frame
    // between the down and the up.
    s.input().beginTouch(1, kCentre);
    s.frame();
    // The button slides down (a panel sliding in) while the finger is on it.
    button.gameObject().getComponent<RectTransform>()->anchoredPosition = {0, -600};
    s.frame();
    s.input().endTouch(1, c.up);
    s.frame();
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST(PointerRouting, ButtonsTintTheirGraphicForPressedAndDisabled) {
  CanvasScene s;
  Button& button = s.button(s.canvas(), "Button");
  UiImage& image = *button.gameObject().getComponent<UiImage>();
  s.frame();
  EXPECT_EQ(image.tint, button.normalColor);
  s.input().beginTouch(1, kCentre);
  s.frame();
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(image.tint, button.pressedColor);
  s.input().endTouch(1, kCentre);
  s.frame();
  EXPECT_EQ(image.tint, button.normalColor);
  // The tint is read after another frame, as the change of state alone is not expected to recolour
  // the image at once.
  button.interactable = false;
  s.frame();
  EXPECT_EQ(image.tint, button.disabledColor);
}

TEST(PointerRouting, DownAndUpReachTheHandlerAboveTheHitImageWhereverTheTouchEnds) {
  CanvasScene s;
  GameObject& holder = s.panel(s.canvas(), "Holder", {0, 0}, {400, 400});
  auto& recorder = holder.addComponent<Recorder>();
  // The icon covers the middle of the holder, so the press hits the icon and has to climb to its
  // parent to find the recorder.
  s.panel(holder, "Icon", {0, 0}, {100, 100});  // a child image without a handler of its own
  s.frame();
  s.tap(kCentre);
  s.tap(kCentre, {10, 10});
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"down", "up over", "down", "up off"}));
  // A second finger is routed on its own while the first is held.
  s.input().beginTouch(1, kCentre);
  // Nothing lies at (10, 10), since the holder starts at x 170 and y 380, so the two fingers must
  // get different answers in the same frame.
  s.input().beginTouch(2, {10, 10});
  s.frame();
  EXPECT_TRUE(s.router().onInterface(1));
  EXPECT_FALSE(s.router().onInterface(2));
}

// What a component of the 3D scene sees of finger 1 in its per-frame update.
struct SceneTouchProbe : Component {
  // Gains one entry for each update in which finger 1 is among the touches, so its length also
  // tells how many frames saw the touch.
  std::vector<bool> onInterface;
  void update() override {
    for (const Touch& t : runtime().system<Input>().touches())
      if (t.fingerId == 1) onInterface.push_back(runtime().system<PointerRouter>().onInterface(1));
  }
};

TEST(PointerRouting, OnlyControlsAndVisiblePanelsHoldATouchFromTheScene) {
  struct Case {
    const char* name;
    float imageAlpha;
    bool isButton;
    bool onInterface;
  } cases[] = {
      {"a visible panel", 1, false, true},
      {"an invisible full-screen image", 0, false, false},
      {"an invisible button (a hit area)", 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasScene s;
    GameObject& canvas = s.canvas();
    // 1080 x 1920 reference pixels fill the whole screen, so the touch in the middle lands on the
    // target in all cases and only its visibility and kind differ.
    GameObject& o = c.isButton ? s.button(canvas, "Target", {0, 0}, {1080, 1920}).gameObject()
                               : s.panel(canvas, "Target", {0, 0}, {1080, 1920});
    o.getComponent<UiImage>()->color.a = c.imageAlpha;
    auto& probe = s.rt.createObject("Probe").addComponent<SceneTouchProbe>();
    s.frame();
    // The tap runs two frames, one for the down and one for the up, so the probe should hold two
    // equal answers.
    s.tap(kCentre);
    // Known in the frame the touch ends too, for code reading that frame's touches.
    EXPECT_EQ(probe.onInterface, std::vector<bool>(2, c.onInterface));
  }
}

}  // namespace
}  // namespace engine
