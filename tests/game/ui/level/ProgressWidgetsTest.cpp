/*
 * Checks three progress widgets against parts built by hand: a crate bar with a percentage text, a
 * difficulty panel, and a bar that shrinks by width. The first two write a capped fraction to an
 * image's fillAmount, while the third changes the sizeDelta of a RectTransform, at once or frame
 * by frame. CrateBar and WidthBar each create the objects of one widget and wire them, and keep
 * pointers for the tests to read. Only the animated test advances time.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/level/CrateSpawningBar.h"
#include "ui/level/DifficultyPanel.h"
#include "ui/level/ProgressBar.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct CrateBar {
  explicit CrateBar(engine::Runtime& rt) {
    // Made in one batch, so that the references are set before the creation call.
    rt.beginCreationBatch();
    engine::GameObject& root = rt.createObject("CrateBar");
    progressText = &rt.createObject("ProgressText", &root).addComponent<engine::Text>();
    caption = &rt.createObject("Caption", &root).addComponent<engine::Text>();
    fill = &rt.createObject("Fill", &root).addComponent<engine::UiImage>();
    // Both texts get content first, so that the test can see them emptied on creation.
    caption->text = "crates";
    progressText->text = "stale";
    bar = &root.addComponent<CrateSpawningBar>();
    bar->textBox = caption;
    bar->progressText = progressText;
    bar->progressImage = fill;
    rt.endCreationBatch();
  }
  CrateSpawningBar* bar;
  engine::Text* progressText;
  engine::Text* caption;
  engine::UiImage* fill;
};

TEST(CrateSpawningBar, ShowsTheFractionOfTheTargetRoundedDownAndCappedAtFull) {
  engine::Runtime rt(KESTRAVA_SOURCE_DIR "/content");
  CrateBar w(rt);
  EXPECT_EQ(w.caption->text, "");  // both texts are emptied on creation
  EXPECT_EQ(w.progressText->text, "");

  // 90 of 60 is 1.5 and is capped at 1. 59.9 of 60 is about 0.998, which reads "99%" because the
  // percentage is cut, not rounded to the nearest.
  struct Case {
    float progress, target, fill;
    const char* text;
  } cases[] = {{30, 60, 0.5f, "50%"}, {90, 60, 1, "100%"}, {59.9f, 60, 59.9f / 60, "99%"}, {0, 5, 0, "0%"}};
  // The cases run on one bar in turn, so the last one, 0 of 5, leaves the "0%" that is still read
  // after init below.
  for (const Case& c : cases) {
    w.bar->updateProgress(c.progress, c.target);
    EXPECT_FLOAT_EQ(w.fill->fillAmount, c.fill) << c.progress << "/" << c.target;
    EXPECT_FLOAT_EQ(w.bar->progressPercent, c.fill) << c.progress << "/" << c.target;
    EXPECT_EQ(w.progressText->text, c.text) << c.progress << "/" << c.target;
  }

  // init forgets the fraction but leaves the drawing; resetProgress empties the bar.
  w.bar->init();
  EXPECT_EQ(w.bar->progressPercent, 0);
  EXPECT_EQ(w.progressText->text, "0%");
  w.bar->updateProgress(45, 60);
  w.bar->init();
  // 45 of 60 is 75%, and the text outlives init, which clears only progressPercent.
  EXPECT_EQ(w.progressText->text, "75%");
  w.bar->resetProgress();
  EXPECT_EQ(w.fill->fillAmount, 0);
  EXPECT_EQ(w.progressText->text, "0%");
}

TEST(DifficultyPanel, FillsToTheValueCappedAtFullAndInitEmptiesIt) {
  engine::Runtime rt(KESTRAVA_SOURCE_DIR "/content");
  engine::GameObject& root = rt.createObject("Difficulty");
  auto& fill = rt.createObject("Fill", &root).addComponent<engine::UiImage>();
  auto& panel = root.addComponent<DifficultyPanel>();
  // Set after the component was added and before its first use, since updateProgress writes
  // straight to this image.
  panel.progressImage = &fill;
  panel.updateProgress(1.7f);
  EXPECT_EQ(fill.fillAmount, 1);
  panel.updateProgress(0.25f);
  EXPECT_EQ(fill.fillAmount, 0.25f);
  // The argument does not show in the fill, which goes from 0.25 to empty.
  panel.init(7);
  EXPECT_EQ(fill.fillAmount, 0);
}

struct WidthBar {
  explicit WidthBar(engine::Runtime& rt) {
    engine::GameObject& root = rt.createObject("Bar");
    engine::GameObject& remaining = rt.createObject("Remaining", &root);
    filled = &remaining.addComponent<engine::RectTransform>();
    // A colour with four distinct parts, so that the test can recognise it when the bar takes it
    // over.
    remaining.addComponent<engine::UiImage>().color = {0.2f, 0.7f, 0.1f, 1};
    engine::GameObject& bg = rt.createObject("Background", &root);
    bg.addComponent<engine::RectTransform>();
    bar = &root.addComponent<ProgressBar>();
    bar->remainingPanel = &remaining;
    bar->bgPanel = &bg;
  }
  ProgressBar* bar;
  engine::RectTransform* filled;
};

TEST(ProgressBar, InitShowsAFullBarAndTakesTheFillColourOnce) {
  engine::Runtime rt(KESTRAVA_SOURCE_DIR "/content");
  WidthBar w(rt);
  w.bar->init();
  EXPECT_EQ(w.filled->sizeDelta, (engine::Vec2{375, 105}));
  EXPECT_EQ(w.bar->color, (engine::Color{0.2f, 0.7f, 0.1f, 1}));
  // Turned red after the first init: the second init must still report the green taken earlier,
  // which shows that the colour is read once.
  w.bar->remainingPanel->getComponent<engine::UiImage>()->color = {1, 0, 0, 1};
  w.bar->setSize(0.5f, false);
  // Half of 375, reached without a frame because the change is not animated.
  EXPECT_EQ(w.filled->sizeDelta, (engine::Vec2{187.5f, 105}));
  w.bar->init();
  EXPECT_EQ(w.bar->color, (engine::Color{0.2f, 0.7f, 0.1f, 1}));
  EXPECT_EQ(w.filled->sizeDelta, (engine::Vec2{375, 105}));
}

TEST(ProgressBar, AnimatedHalvingFromFullTakesAboutFiveAndAHalfSeconds) {
  engine::Runtime rt(KESTRAVA_SOURCE_DIR "/content");
  WidthBar w(rt);
  w.bar->init();
  w.bar->setSize(0.5f, true);
  EXPECT_EQ(w.filled->sizeDelta.x, 375);  // nothing moves before the next frame
  EXPECT_FLOAT_EQ(w.bar->animationSpeed(), 33.8f);
  float seconds = 0;
  // The limit of 10 seconds ends the loop if the bar stops short of its target.
  while (w.filled->sizeDelta.x > 187.5f && seconds < 10) {
    rt.tick(kFrame);
    seconds += kFrame;
    EXPECT_EQ(w.filled->sizeDelta.y, 105);
  }
  // A frame moves about 0.563, and 187.5 is not a whole number of such steps, so the last of some
  // 333 steps must be cut short to land exactly on the target.
  EXPECT_EQ(w.filled->sizeDelta.x, 187.5f);
  // The two frames of tolerance cover the time being counted in whole frames and the rounding of
  // the float sum.
  EXPECT_NEAR(seconds, 187.5f / 33.8f, 2 * kFrame);  // 5.55 s
  // The bar stays at its target.
  rt.tick(kFrame);
  EXPECT_EQ(w.filled->sizeDelta, (engine::Vec2{187.5f, 105}));
}

}  // namespace
