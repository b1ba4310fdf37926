/*
 * Drives an input field and a scroll rect through the runtime with simulated touches, keys, text
 * and wheel steps. The fixture owns the runtime and one canvas; each test adds its controls, feeds
 * the input system and ticks so that the controls react. Touches are in screen pixels while sizes
 * and offsets are in reference units, so a finger movement counts double in content offset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 1080 x 1920 canvas on the default 540 x 960 screen: one reference unit is half a pixel.
class CanvasControls : public ::testing::Test {
 protected:
  CanvasControls() { canvas.addComponent<Canvas>(); }

  // A rectangle of `size` reference units centred on the screen.
  GameObject& centred(const std::string& name, Vec2 size) {
    GameObject& o = rt.createObject(name, &canvas);
    o.addComponent<RectTransform>().sizeDelta = size;
    return o;
  }
  // Press and lift fall in separate frames, so the controls see the touch begin before they see it
  // end.
  void tap(Vec2 at) {
    input().beginTouch(1, at);
    tick();
    input().endTouch(1, at);
    tick();
  }
  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) rt.tick(kFrame);
  }
  Input& input() { return rt.system<Input>(); }

  Runtime rt{"."};
  // Declared after `rt`, since members are initialised in that order and this one is created by
  // the runtime.
  GameObject& canvas = rt.createObject("Canvas");
};

TEST_F(CanvasControls, InputFieldEditsFromATapToReturnOrATapElsewhere) {
  GameObject& o = centred("Name", {400, 100});  // pixels 170..370 x 455..505
  o.addComponent<UiImage>();
  auto& field = o.addComponent<InputField>();
  field.textComponent = &rt.createObject("Label", &o).addComponent<Text>();
  field.characterLimit = 4;
  field.setText("OLD");
  int selected = 0;
  std::vector<std::string> ended;
  field.onSelect.add([&] { ++selected; });
  field.onEndEdit.add([&](const std::string& t) { ended.push_back(t); });

  input().typeText("x");
  tick();
  EXPECT_EQ(field.text(), "OLD") << "no edit before a tap";
  tap({270, 480});
  ASSERT_TRUE(field.isFocused());
  EXPECT_EQ(selected, 1);
  // The caret is only in the displayed label; the field's own text stays "OLD", as the checks
  // below show.
  EXPECT_EQ(field.textComponent->text, "OLD|") << "caret at the end";
  // Three of the four allowed characters are taken, so only the "T" fits.
  input().typeText("Tom");
  tick();
  EXPECT_EQ(field.text(), "OLDT") << "the limit took the rest";
  input().pressKey(Key::Backspace);
  tick();
  input().releaseKey(Key::Backspace);
  EXPECT_EQ(field.text(), "OLD");
  input().pressKey(Key::Return);
  tick();
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"OLD"});
  EXPECT_EQ(field.textComponent->text, "OLD");

  tap({270, 480});
  input().typeText("A");
  tick();
  // Well outside the field's pixel rectangle, so this tap can only take the focus away.
  tap({20, 20});
  EXPECT_FALSE(field.isFocused()) << "a tap elsewhere ends the edit";
  EXPECT_EQ(ended.back(), "OLDA");
}

TEST_F(CanvasControls, ScrollRectDragsCoastsWheelsAndKeepsAnOffsetSetByCode) {
  GameObject& view = centred("View", {1000, 1000});  // pixels 20..520 x 230..730
  auto& scroll = view.addComponent<ScrollRect>();
  auto& content = rt.createObject("Content", &view).addComponent<RectTransform>();
  content.sizeDelta = {1000, 5000};
  scroll.content = &content;
  tick();

  input().beginTouch(1, {270, 400});
  tick();
  // Ten moves of 10 pixels make 100 pixels, or 200 reference units. The check below takes off
  // twice the drag threshold, because that distance is in pixels and is used up before the content
  // follows.
  for (int i = 1; i <= 10; ++i) {
    input().moveTouch(1, {270, 400 + i * 10.0f});
    tick();
  }
  EXPECT_TRUE(scroll.dragging());
  EXPECT_NEAR(content.anchoredPosition.y, 200 - 2 * scroll.dragThreshold, 30) << "pixels to reference units";
  input().endTouch(1, {270, 500});
  tick();
  // Read after the frame in which the touch ends, so any further movement comes from coasting
  // alone.
  const float released = content.anchoredPosition.y;
  tick(30);
  EXPECT_GT(content.anchoredPosition.y, released + 20) << "coasts on";

  // Within the scroll range, which is 5000 - 1000 = 4000 units, so clamping does not alter it. The
  // content is still coasting at this point, and that speed must not carry over to the new place.
  content.anchoredPosition.y = 1800;  // placed by game code
  tick(200);
  EXPECT_FLOAT_EQ(content.anchoredPosition.y, 1800) << "no leftover coasting from before";
  input().scrollWheel(1);
  tick();
  EXPECT_FLOAT_EQ(content.anchoredPosition.y, 1800 - scroll.wheelStep);

  input().beginTouch(2, {270, 400});
  tick();
  // Five pixels of movement stay below the drag threshold.
  input().moveTouch(2, {270, 405});
  tick();
  EXPECT_FALSE(scroll.dragging()) << "a tap that wobbles is no drag";
}

TEST_F(CanvasControls, ADragThatBeginsOnAButtonInTheListIsNoClick) {
  GameObject& view = centred("View", {1000, 1000});
  view.addComponent<UiImage>();
  auto& scroll = view.addComponent<ScrollRect>();
  GameObject& list = rt.createObject("Content", &view);
  auto& content = list.addComponent<RectTransform>();
  content.sizeDelta = {1000, 5000};
  scroll.content = &content;
  // The item fills the whole content, so wherever the list is touched the press lands on the
  // button.
  GameObject& item = rt.createObject("Item", &list);
  item.addComponent<RectTransform>().sizeDelta = {1000, 5000};
  item.addComponent<UiImage>();
  int clicks = 0;
  item.addComponent<Button>().onClick.add([&] { ++clicks; });
  tick();

  tap({270, 480});
  EXPECT_EQ(clicks, 1) << "a tap still clicks";
  input().beginTouch(1, {270, 400});
  tick();
  for (int i = 1; i <= 6; ++i) {
    input().moveTouch(1, {270, 400 + i * 10.0f});
    tick();
  }
  // The finger lifts while still over the tall item, so the missing click is due to the drag and
  // not to leaving the button.
  input().endTouch(1, {270, 460});
  tick();
  EXPECT_TRUE(content.anchoredPosition.y > 0);
  EXPECT_EQ(clicks, 1) << "the drag took the touch";
}

}  // namespace
}  // namespace engine
