/*
 * Checks where UI rectangles land on the screen and at what scale. A canvas turns reference units
 * into pixels, a rect transform below it places itself by anchors, pivot and offsets, and layoutOf
 * gives the resulting pixel rectangle, with y growing upwards. The last test applies the same
 * layout to a prefab loaded from the game's content.
 */
#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

void expectRect(const UiLayout& layout, ScreenRect expected, float scale) {
  EXPECT_NEAR(layout.rect.x, expected.x, 1e-3f);
  EXPECT_NEAR(layout.rect.y, expected.y, 1e-3f);
  EXPECT_NEAR(layout.rect.width, expected.width, 1e-3f);
  EXPECT_NEAR(layout.rect.height, expected.height, 1e-3f);
  EXPECT_NEAR(layout.scale, scale, 1e-4f);
}

// The anchor and offset model on a 540 x 960 screen, where the 1080 x 1920 reference scales by 1/2.
TEST(RectTransform, PlacesItsRectangleByAnchorsPivotAndOffsets) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    float localScale;
    // In pixels from the bottom left. For the case pinned by its top-left, the anchor is (270,
    // 480), half the position adds (5, 10), and with pivot y at 1 the 50 pixel height hangs below
    // 490, so y is 440.
    ScreenRect expected;
    // The canvas scale times the object's own, 0.5 x 2 = 1 for the doubled case; expected of the
    // object itself as well as of its plain child.
    float childScale;
  } cases[] = {
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, 1, {25, 50, 490, 860}, 0.5f},
      {"pinned to the centre by its top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {10, 20}, {200, 100}, 1, {275, 440, 100, 50}, 0.5f},
      {"bottom bar across the width", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 120}, 1, {0, 20, 540, 60}, 0.5f},
      {"doubled about its pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, 2, {220, 430, 100, 100}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt(".");
    GameObject& canvas = rt.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& object = rt.createObject("Rect", &canvas);
    object.transform().setLocalScale({c.localScale, c.localScale, 1});
    auto& rect = object.addComponent<RectTransform>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.anchoredPosition;
    rect.sizeDelta = c.sizeDelta;
    // The layout follows from the screen size passed in; no frame has to run first.
    expectRect(RectTransform::layoutOf(object, 540, 960), c.expected, c.childScale);
    // A child without a rect transform of its own takes its parent's rectangle.
    GameObject& plain = rt.createObject("Plain", &object);
    expectRect(RectTransform::layoutOf(plain, 540, 960), c.expected, c.childScale);
  }
}

TEST(Canvas, ScalesTheReferenceBySmallerRatioOrByWidth) {
  Canvas canvas;
  EXPECT_FLOAT_EQ(canvas.scaleFactor(540, 960), 0.5f);
  // The ratios are 1920 / 1080 and 1080 / 1920; taking the smaller keeps the whole reference on
  // the screen.
  EXPECT_FLOAT_EQ(canvas.scaleFactor(1920, 1080), 1080.0f / 1920.0f) << "landscape: the height limits";
  canvas.scaleMode = CanvasScaleMode::MatchWidth;
  EXPECT_FLOAT_EQ(canvas.scaleFactor(1920, 1080), 1920.0f / 1080.0f);
}

// The loading cover template reads (Vec2 fields included) and covers the whole screen.
TEST(Canvas, LoadingCoverTemplateCoversTheScreenWithItsCaption) {
  Runtime rt(KESTRAVA_SOURCE_DIR "/content");
  registerGameComponents(rt.content().registry());
  GameObject* cover = rt.instantiate("prefabs/UI/LoadingScreen");
  ASSERT_NE(cover, nullptr);
  ASSERT_NE(cover->getComponent<Canvas>(), nullptr);
  UiImage* background = cover->getComponentInChildren<UiImage>();
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->color.a, 1) << "opaque: nothing of the level shows through";
  EXPECT_FALSE(background->sprite.empty()) << "a picture";
  expectRect(RectTransform::layoutOf(background->gameObject(), 540, 960), {0, 0, 540, 960}, 0.5f);
  bool captioned = false;
  // One matching label is enough, whatever the other texts say.
  for (Text* text : cover->getComponentsInChildren<Text>()) captioned |= text->text == "LOADING...";
  EXPECT_TRUE(captioned);
}

}  // namespace
}  // namespace engine
