/*
 * Checks the small interface helpers: zoom tweens, colour changes, palette alphas and the tablet
 * test. The zoom tests share static state, a ring of tween objects and the index of its next slot,
 * which the fixture resets around each test. Time moves only through run(), which ticks whole
 * frames. The other tests compare results with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/common/ColorSettings.h"
#include "ui/common/ColorUtil.h"
#include "ui/common/DeviceUtil.h"
#include "ui/common/TweenCustom.h"
#include "ui/common/TweenCustomObject.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Zooms : ::testing::Test {
  Zooms() { TweenCustom::reset(); }
  // The body runs before the members are destroyed, so the tweens are reset while the runtime and
  // the target still exist.
  ~Zooms() override { TweenCustom::reset(); }
  engine::Runtime rt{"."};
  // Has to follow rt, which creates it.
  engine::GameObject& target = rt.createObject("Target");
  float scale() { return target.transform().localScale().x; }
  void run(float seconds) {
    // Rounding keeps a float error from dropping a frame: 0.15 s is 9 frames, even if the division
    // gives slightly less than 9.
    for (int i = 0; i < std::lround(seconds / kFrame); ++i) rt.tick(kFrame);
  }
};

TEST_F(Zooms, APulseGrowsThenReturnsToThePreviousScale) {
  // Grows from 1 to 1.15 in 0.15 s, then returns in 0.3 s, so the two runs end at the peak and at
  // the end.
  TweenCustom::Zoom(&target, 0.15f, 1.15f, 0.3f);
  run(0.15f);
  EXPECT_NEAR(scale(), 1.15f, 1e-4f);
  run(0.3f);
  EXPECT_NEAR(scale(), 1, 1e-4f);
}

TEST_F(Zooms, WithoutAReturnTheScaleStays) {
  // A negative return time means no way back: the scale is still 1.5 long after the 0.2 s growth.
  TweenCustom::Zoom(&target, 0.2f, 1.5f, -1);
  run(1);
  EXPECT_NEAR(scale(), 1.5f, 1e-4f);
}

TEST_F(Zooms, AZoomDuringAGrowthReturnsToThePartlyGrownScale) {
  TweenCustom::Zoom(&target, 0.2f, 2, -1);
  run(0.1f);
  const float partly = scale();
  // Halfway through the growth the scale must be clearly above 1, or the last check could not tell
  // a return to this value from a return to 1.
  ASSERT_GT(partly, 1.2f);
  TweenCustomObject pulse;
  pulse.Zoom(&target, 0.1f, 3, 0.1f);
  EXPECT_NE(pulse.currentZoom, 0);
  // The first tween still runs to 2 at 0.2 s; the pulse's return at 0.2 s decides the end.
  run(0.4f);
  EXPECT_NEAR(scale(), partly, 1e-3f);
}

TEST_F(Zooms, TheRingHoldsTenSlotsAndTheEleventhZoomReusesTheFirst) {
  TweenCustom::Zoom(nullptr, 1, 1, -1);
  EXPECT_EQ(TweenCustom::zoomObjects.size(), 10u) << "made on the first call, even without a target";
  EXPECT_EQ(TweenCustom::nextSlot(), 0);
  // Ten zooms fill slots 0 to 9, and the index wraps to 0. The call without a target took no slot.
  for (int i = 0; i < 10; ++i) TweenCustom::Zoom(&target, 1, 1, -1);
  EXPECT_EQ(TweenCustom::nextSlot(), 0);
  const auto first = TweenCustom::zoomObjects[0];
  TweenCustom::Zoom(&target, 1, 1, -1);
  // The slot is reused but its object is replaced, and the ring stays at ten.
  EXPECT_NE(TweenCustom::zoomObjects[0], first);
  EXPECT_EQ(TweenCustom::nextSlot(), 1);
  EXPECT_EQ(TweenCustom::zoomObjects.size(), 10u);
}

TEST_F(Zooms, APulseOfAnInstanceGoneBeforeItsReturnStillReturns) {
  {
    // The instance is gone before the first tick, so both growth and return run without it; 0.3 s
    // covers the 0.1 s of each.
    TweenCustomObject pulse;
    pulse.Zoom(&target, 0.1f, 1.5f, 0.1f);
  }
  run(0.3f);
  EXPECT_NEAR(scale(), 1, 1e-4f);
}

TEST(ColorUtil, BrightnessAndArgb) {
  const engine::Color c{0.2f, 0.2f, 0.2f, 0.7f};
  EXPECT_EQ(ColorUtil::ChangeColorBrightness(c, 0), c);
  const engine::Color lighter = ColorUtil::ChangeColorBrightness(c, 0.5f);
  // A positive factor moves each channel towards 1 by that share: 0.2 + (1 - 0.2) * 0.5 = 0.6. A
  // negative one scales it down: 0.2 * (1 - 0.5) = 0.1, and -1 gives black. Alpha is kept
  // throughout.
  EXPECT_FLOAT_EQ(lighter.r, 0.6f);
  EXPECT_FLOAT_EQ(lighter.a, 0.7f);
  EXPECT_FLOAT_EQ(ColorUtil::ChangeColorBrightness(c, -0.5f).g, 0.1f);
  EXPECT_EQ(ColorUtil::ChangeColorBrightness(c, -1), (engine::Color{0, 0, 0, 0.7f}));
  // Alpha comes first in the arguments but last in Color, so this is opaque red.
  EXPECT_EQ(ColorUtil::FromArgb(255, 255, 0, 0), (engine::Color{1, 0, 0, 1}));
}

TEST(ColorUtil, ButtonAlphaKeepsTheColourOfImageAndLabel) {
  engine::Runtime rt(".");
  engine::GameObject& o = rt.createObject("Button");
  o.addComponent<engine::UiImage>().color = {0.1f, 0.2f, 0.3f, 1};
  o.addComponent<engine::Text>().color = {0.4f, 0.5f, 0.6f, 1};
  ColorUtil::setButtonAlpha(&o.addComponent<engine::Button>(), 0.25f);
  EXPECT_EQ(o.getComponent<engine::UiImage>()->color, (engine::Color{0.1f, 0.2f, 0.3f, 0.25f}));
  EXPECT_EQ(o.getComponent<engine::Text>()->color, (engine::Color{0.4f, 0.5f, 0.6f, 0.25f}));
  ColorUtil::setRendererAlpha(&o, 0.5f);  // no renderer: nothing
}

TEST(ColorSettings, SetupSetsTheAlphasOnly) {
  ColorSettings palette;
  palette.COLOR_RED = {1, 0, 0, 1};
  palette.COLOR_DEFAULT = {0.5f, 0.5f, 0.5f, 1};
  palette.setup();
  EXPECT_EQ(palette.COLOR_RED, (engine::Color{1, 0, 0, 0.8f}));
  EXPECT_EQ(palette.COLOR_DEFAULT, (engine::Color{0.5f, 0.5f, 0.5f, 0.4f}));
  // This colour was not set by the test, yet setup() gives it its alpha too.
  EXPECT_FLOAT_EQ(palette.COLOR_FROZEN.a, 0.8f);
}

TEST(DeviceUtil, TheDiagonalDecidesATablet) {
  struct Case {
    float dpi;
    float inches;
    bool tablet;
  } cases[] = {{400, 5.51f, false}, {200, 11.01f, true}, {0, INFINITY, true}};
  for (const Case& c : cases) {
    engine::Runtime rt(".");
    auto& screen = rt.system<engine::Input>();
    screen.setScreen(1080, 1920, c.dpi);
    // Infinity needs its own check, because the difference of two infinities is NaN and
    // EXPECT_NEAR would fail.
    if (std::isinf(c.inches))
      EXPECT_TRUE(std::isinf(DeviceUtil::DeviceDiagonalSizeInInches(screen)));
    else
      EXPECT_NEAR(DeviceUtil::DeviceDiagonalSizeInInches(screen), c.inches, 0.01f);
    EXPECT_EQ(DeviceUtil::isTablet(screen), c.tablet) << c.dpi;
  }
}

}  // namespace
