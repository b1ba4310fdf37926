#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "RenderFixture.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

const char* kFixtures = KESTRAVA_SOURCE_DIR "/tests/render/fixtures";

int grey(const Image& image, int x, int yFromTop) {
  const std::uint8_t* p = image.pixel(x, yFromTop);
  return (p[0] + p[1] + p[2]) / 3;
}

// A black frame (camera background) with one canvas root.
GameObject& blackFrameWithCanvas(Runtime& rt) {
  rt.createObject("Camera").addComponent<Camera>().backgroundColor = {0, 0, 0, 1};
  return rt.createObject("Canvas");
}

UiImage& addImage(Runtime& rt, GameObject& parent, Color color, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size) {
  GameObject& object = rt.createObject("Image", &parent);
  auto& rect = object.addComponent<RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.pivot = pivot;
  rect.sizeDelta = size;
  auto& image = object.addComponent<UiImage>();
  image.color = color;
  return image;
}

// A red box pinned to the top-right corner, a quarter of the reference width across, keeps to that
// corner on a portrait and on a landscape screen, measured by the smaller ratio.
TEST_F(RenderTest, CanvasImageAnchoredToACornerStaysInThatCorner) {
  Runtime rt(kFixtures);
  GameObject& canvas = blackFrameWithCanvas(rt);
  canvas.addComponent<Canvas>();  // 1080 x 1920
  addImage(rt, canvas, {1, 0, 0, 1}, {1, 1}, {1, 1}, {1, 1}, {270, 480});

  struct Case {
    int width, height;
    float scale;  // min(width / 1080, height / 1920)
  } cases[] = {{kWidth, kHeight, 0.05f}, {120, 72, 0.0375f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    GlOffscreenTarget target(c.width, c.height);
    target.bind();
    renderer_->drawFrame(rt, c.width, c.height);
    Image image = target.readPixels();
    GlOffscreenTarget::unbind();
    int boxWidth = static_cast<int>(270 * c.scale), boxHeight = static_cast<int>(480 * c.scale);
    auto red = [&](int x, int y) {
      const std::uint8_t* p = image.pixel(x, y);
      return p[0] > 200 && p[1] < 30 && p[2] < 30;
    };
    EXPECT_TRUE(red(c.width - 1, 0));
    EXPECT_TRUE(red(c.width - boxWidth + 1, boxHeight - 2));
    EXPECT_FALSE(red(c.width - boxWidth - 2, 1)) << "left of the box";
    EXPECT_FALSE(red(c.width - 2, boxHeight + 1)) << "below the box";
    EXPECT_FALSE(red(0, c.height - 1)) << "opposite corner";
    EXPECT_EQ(renderer_->lastFrame().canvasQuads, 1);
  }
}

// Canvas groups multiply down the hierarchy: white at alpha 1/2 over black is mid grey, two nested
// halves a quarter, a group at 0 hides its subtree.
TEST_F(RenderTest, CanvasGroupAlphaMultipliesTheColoursBelowIt) {
  struct Case {
    float outer, inner;
    int expectedGrey;
  } cases[] = {{1, 1, 255}, {0.5f, 1, 128}, {0.5f, 0.5f, 64}, {0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.outer) + " * " + std::to_string(c.inner));
    Runtime rt(kFixtures);
    GameObject& canvas = blackFrameWithCanvas(rt);
    canvas.addComponent<Canvas>();
    canvas.addComponent<CanvasGroup>().alpha = c.outer;
    GameObject& panel = rt.createObject("Panel", &canvas);
    panel.addComponent<CanvasGroup>().alpha = c.inner;
    addImage(rt, panel, {1, 1, 1, 1}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    Image image = draw(rt);
    EXPECT_NEAR(grey(image, kWidth / 2, kHeight / 2), c.expectedGrey, 3);
  }
}

// Hierarchy order: a child covers its parent; an inactive child, a disabled image and an image
// with no canvas above it draw nothing.
TEST_F(RenderTest, CanvasDrawsParentsBeforeChildrenAndOnlyActiveCanvasObjects) {
  Runtime rt(kFixtures);
  GameObject& canvas = blackFrameWithCanvas(rt);
  canvas.addComponent<Canvas>();
  UiImage& back = addImage(rt, canvas, {1, 0, 0, 1}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  addImage(rt, back.gameObject(), {0, 1, 0, 1}, {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0});  // top half
  addImage(rt, back.gameObject(), {0, 0, 1, 1}, {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}).gameObject().setActive(false);
  addImage(rt, back.gameObject(), {1, 1, 1, 1}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}).setEnabled(false);
  GameObject& loose = rt.createObject("NoCanvas");
  addImage(rt, loose, {1, 1, 0, 1}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});

  Image image = draw(rt);
  const std::uint8_t* top = image.pixel(kWidth / 2, kHeight / 4);
  const std::uint8_t* bottom = image.pixel(kWidth / 2, kHeight * 3 / 4);
  EXPECT_TRUE(top[1] > 200 && top[0] < 30) << "green child over its red parent";
  EXPECT_TRUE(bottom[0] > 200 && bottom[1] < 30 && bottom[2] < 30) << "red parent where the inactive child would be";
  EXPECT_EQ(renderer_->lastFrame().canvasQuads, 2);

  canvas.setActive(false);
  draw(rt);
  EXPECT_EQ(renderer_->lastFrame().canvasQuads, 0);
}

// A label draws light pixels inside its rectangle and none outside, placed by its alignment.
TEST_F(RenderTest, CanvasTextStaysInItsRectangleAndFollowsItsAlignment) {
  const int left = 8, right = 56, bottomFromTop = 60, topFromTop = 36;  // a 48 x 24 rectangle
  struct Case {
    TextAlignment alignment;
    float minCentre, maxCentre;  // where the ink's mean column may lie
  } cases[] = {{TextAlignment::Left, left, 28}, {TextAlignment::Center, 30, 34}, {TextAlignment::Right, 36, right}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    Runtime rt(kFixtures);
    GameObject& canvasObject = blackFrameWithCanvas(rt);
    // One reference pixel per screen pixel.
    canvasObject.addComponent<Canvas>().referenceResolution = {kWidth, kHeight};
    GameObject& label = rt.createObject("Label", &canvasObject);
    auto& rect = label.addComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {left, kHeight - bottomFromTop};
    rect.sizeDelta = {right - left, bottomFromTop - topFromTop};
    auto& text = label.addComponent<Text>();
    text.setText("HI");
    text.fontSize = 16;
    text.alignment = c.alignment;

    Image image = draw(rt);
    int inside = 0, outside = 0;
    double columnSum = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (grey(image, x, y) < 40) continue;
        bool in = x >= left && x < right && y >= topFromTop && y < bottomFromTop;
        (in ? inside : outside)++;
        if (in) columnSum += x;
      }
    EXPECT_GT(inside, 30);
    EXPECT_EQ(outside, 0);
    ASSERT_GT(inside, 0);
    double centre = columnSum / inside;
    EXPECT_GE(centre, c.minCentre);
    EXPECT_LE(centre, c.maxCentre);
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The game's own sprites, drawn sliced and filled through GL: a rounded panel keeps transparent
// corners at any size, a radial half fill from the top covers the right half, and a pressed
// button's tint darkens it.
TEST_F(RenderTest, CanvasDrawsSlicedSpritesRadialFillsAndTints) {
  Runtime rt(KESTRAVA_SOURCE_DIR "/content");
  GameObject& canvas = blackFrameWithCanvas(rt);
  canvas.addComponent<Canvas>().referenceResolution = {kWidth, kHeight};
  UiImage& image = addImage(rt, canvas, {1, 1, 1, 1}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  image.sprite = "Sprites/UI/rounded";
  image.type = ImageType::Sliced;
  image.sliceBorder = 24;
  Image sliced = draw(rt);
  EXPECT_LT(grey(sliced, 1, 1), 40) << "a rounded corner";
  EXPECT_LT(grey(sliced, kWidth - 2, kHeight - 2), 40);
  EXPECT_GT(grey(sliced, kWidth / 2, 2), 200) << "the edge between the corners";
  EXPECT_GT(grey(sliced, kWidth / 2, kHeight / 2), 240);

  image.sprite.clear();
  image.fillMethod = FillMethod::Radial360;
  image.fillOrigin = 2;
  image.fillAmount = 0.5f;
  Image half = draw(rt);
  EXPECT_GT(grey(half, kWidth * 3 / 4, kHeight / 4), 240);
  EXPECT_GT(grey(half, kWidth * 3 / 4, kHeight * 3 / 4), 240);
  EXPECT_LT(grey(half, kWidth / 4, kHeight / 2), 10);

  image.fillAmount = 1;
  image.tint = {0.5f, 0.5f, 0.5f, 1};
  EXPECT_NEAR(grey(draw(rt), kWidth / 2, kHeight / 2), 128, 3);
}

}  // namespace
}  // namespace engine
