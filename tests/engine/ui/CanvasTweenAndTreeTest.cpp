/*
 * Checks two things on canvases built in code: a group's alpha tween against game time, and the
 * element list that the UI dump produces. Both tests use the shared canvas scene and advance it by
 * frames of 1/60 s before looking at the result.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

TEST(CanvasGroup, AlphaTweensEaseToTheirTargetAndStandStillWhileTimeIsFrozen) {
  CanvasScene s;
  auto& group = s.canvas().addComponent<CanvasGroup>();
  group.alpha = 0;
  group.tweenAlpha(1, 0.3f);
  s.rt.time().timeScale = 0;
  for (int i = 0; i < 30; ++i) s.frame();
  EXPECT_EQ(group.alpha, 0);
  s.rt.time().timeScale = 1;
  s.frame();
  // One frame is 1/60 s of a 0.3 s tween, so linear progress would be 1/18, about 0.056; out-quad
  // gives 1 - (17/18)^2, about 0.108.
  EXPECT_GT(group.alpha, 1.0f / 18) << "out-quad: faster than linear at first";
  // The tween spans 18 frames. With the one above this makes 19, so rounding in the summed time
  // cannot leave it just short of the exact 1.
  for (int i = 0; i < 18; ++i) s.frame();
  EXPECT_EQ(group.alpha, 1);
}

TEST(UiTree, ListsActiveElementsWithTopLeftRectsTextsAndWhatTakesATap) {
  CanvasScene s;
  GameObject& root = s.canvas();
  root.setName("UI");
  // On screen the centre is 480 - 300 = 180 pixels from the top; taking off half the size gives
  // left 270 - 100 = 170 and top 180 - 40 = 140.
  Button& play = s.button(root, "Play", {0, 600}, {400, 160});
  GameObject& label = s.rt.createObject("Label", &play.gameObject());
  label.addComponent<Text>().text = "PLAY";
  Button& covered = s.button(root, "Covered", {0, 0});
  // Added after the button and larger than it, so it hides the whole of it.
  s.panel(root, "Cover", {0, 0}, {300, 300});
  Button& off = s.button(root, "Off", {0, -600});
  off.interactable = false;
  auto& toggle = s.panel(root, "Sound", {300, -600}).addComponent<Toggle>();
  toggle.isOn = false;
  s.panel(root, "Hidden").setActive(false);
  (void)covered;
  s.frame();

  const nlohmann::json tree = UiTree::dump(s.rt);
  std::map<std::string, nlohmann::json> byPath;
  for (const auto& e : tree["elements"]) byPath[e["path"].get<std::string>()] = e;
  EXPECT_EQ(byPath.count("UI/Hidden"), 0u);
  ASSERT_EQ(byPath.count("UI/Play/Label"), 1u);
  // 400 x 160 reference pixels at half scale, centred 300 pixels above the middle of 540 x 960.
  EXPECT_EQ(byPath["UI/Play"]["rect"], nlohmann::json({170, 140, 200, 80}));
  EXPECT_EQ(byPath["UI/Play/Label"]["text"], "PLAY");
  // Indexing a missing key in a non-const json object yields null, so this passes whether the key
  // is absent or holds null.
  EXPECT_TRUE(byPath["UI/Play"]["text"].is_null());
  EXPECT_EQ(byPath["UI/Play"]["interactable"], true);
  EXPECT_EQ(byPath["UI/Covered"]["interactable"], false) << "a panel lies over it";
  EXPECT_EQ(byPath["UI/Off"]["interactable"], false);
  EXPECT_EQ(byPath["UI/Sound"]["on"], false);
  EXPECT_TRUE(byPath["UI/Play"]["on"].is_null());
  EXPECT_EQ(byPath["UI"]["active"], true);
}

}  // namespace
}  // namespace engine
