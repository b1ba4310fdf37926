#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasScene.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

struct ToggleScene : CanvasScene {
  GameObject& root = canvas();
  // A toggle with a check-mark child, `index` places it in a row across the screen.
  Toggle& add(int index, bool on, ToggleGroup* group = nullptr) {
    GameObject& o = panel(root, "Toggle", {-300.0f + 300.0f * static_cast<float>(index), 0});
    GameObject& mark = panel(o, "Checkmark", {0, 0}, {80, 80});
    rt.beginCreationBatch();
    auto& t = o.addComponent<Toggle>();
    t.isOn = on;
    t.graphic = &mark;
    t.group = group;
    rt.endCreationBatch();
    return t;
  }
  Vec2 at(int index) { return {270.0f - 150.0f + 150.0f * static_cast<float>(index), 480}; }
};

TEST(Toggle, AClickFlipsItShowsItsGraphicAndTellsTheHandlers) {
  ToggleScene s;
  Toggle& t = s.add(1, false);
  std::vector<bool> changes;
  t.onValueChanged.add([&](bool on) { changes.push_back(on); });
  s.frame();
  EXPECT_FALSE(t.graphic->activeSelf());
  s.tap(s.at(1));
  EXPECT_TRUE(t.isOn);
  EXPECT_TRUE(t.graphic->activeSelf());
  s.tap(s.at(1));
  EXPECT_FALSE(t.isOn);
  t.setIsOnWithoutNotify(true);
  EXPECT_TRUE(t.graphic->activeSelf());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST(Toggle, AnExclusiveGroupKeepsOneOn) {
  ToggleScene s;
  auto& group = s.rt.createObject("Group").addComponent<ToggleGroup>();
  Toggle& a = s.add(0, true, &group);
  Toggle& b = s.add(1, false, &group);
  Toggle& c = s.add(2, true, &group);  // enabled on after `a`: gives way
  s.frame();
  EXPECT_TRUE(a.isOn);
  EXPECT_FALSE(c.isOn);
  EXPECT_FALSE(c.graphic->activeSelf());

  std::vector<bool> aChanges;
  a.onValueChanged.add([&](bool on) { aChanges.push_back(on); });
  s.tap(s.at(1));
  EXPECT_EQ(group.activeToggles(), (std::vector<Toggle*>{&b}));
  EXPECT_EQ(aChanges, (std::vector<bool>{false}));
  // The one that is on stays on when clicked again; with switching off allowed it goes off.
  s.tap(s.at(1));
  EXPECT_TRUE(b.isOn);
  group.allowSwitchOff = true;
  s.tap(s.at(1));
  EXPECT_FALSE(group.anyTogglesOn());
}

}  // namespace
}  // namespace engine
