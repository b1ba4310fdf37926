/*
 * Drives a whole runtime by hand, one tick at a time, and compares the calls its components
 * received. Recorder components write strings such as "a.update" to one static journal, which the
 * fixture clears and take() drains between actions. The tests pin down callback order, time
 * scaling, the step cap, deferred destruction, late creation, scene loading and lookups. Many
 * expected lists depend on how much time earlier ticks have accumulated, so adding or removing a
 * tick changes which frames contain a fixed step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Recorder.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() : rt(KESTRAVA_SOURCE_DIR "/tests/engine/core/fixtures") {
    // Done before any test loads a scene, because the scene files contain recorders that loading
    // has to create.
    Recorder::registerWith(rt.content().registry());
    // The journal is static and outlives each runtime, so entries from an earlier test would
    // otherwise appear in the first take().
    Recorder::journal().clear();
  }
  std::vector<std::string>& journal() { return Recorder::journal(); }
  // Returns the entries since the last call and empties the journal, so an expectation lists only
  // what the latest action caused.
  std::vector<std::string> take() {
    auto j = journal();
    journal().clear();
    return j;
  }
  Runtime rt;
};

// The counts rest on a fixed step of 20 ms. Within a frame the due steps run first, then update,
// then late; start comes once, ahead of the first update.
TEST_F(RuntimeTest, CallsFollowTheFrameOrder) {
  GameObject& a = rt.createObject("a");
  a.addComponent<Recorder>();
  EXPECT_EQ(take(), (std::vector<std::string>{"a.awake", "a.enable"}));

  rt.tick(kFrame);  // 16.7 ms: no physics step yet
  EXPECT_EQ(take(), (std::vector<std::string>{"a.start", "a.update", "a.late"}));

  rt.tick(kFrame);  // 33.3 ms accumulated: one step
  EXPECT_EQ(take(), (std::vector<std::string>{"a.fixed", "a.update", "a.late"}));

  rt.tick(0.04f);  // 13.3 ms left over + 40 ms: two steps
  EXPECT_EQ(take(), (std::vector<std::string>{"a.fixed", "a.fixed", "a.update", "a.late"}));

  rt.deliverFocus(false);
  rt.deliverQuit();
  EXPECT_EQ(take(), (std::vector<std::string>{"a.blur", "a.quit"}));
}

TEST_F(RuntimeTest, TimeScaleZeroFreezesStepsTimersAndTweens) {
  GameObject& a = rt.createObject("a");
  a.addComponent<Recorder>();
  int scaledCalls = 0, realCalls = 0;
  rt.tweens().delayedCall(0.1f, [&] { ++scaledCalls; });
  rt.tweens().delayedCall(0.1f, [&] { ++realCalls; }, nullptr, true);
  rt.tweens().scale(a, 3.0f, 0.5f);
  rt.destroy(&a, 0.2f);
  // Set after everything above was scheduled, so the freeze must also hold for work already
  // queued.
  rt.time().timeScale = 0;
  take();
  // One real second, longer than each of the delays and the tween above, so anything still pending
  // was held by the time scale.
  for (int i = 0; i < 60; ++i) rt.tick(kFrame);
  auto j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "a.fixed"), 0);
  // Updates go on at time scale zero; only the fixed steps stop.
  EXPECT_EQ(std::count(j.begin(), j.end(), "a.update"), 60);
  EXPECT_EQ(scaledCalls, 0);
  EXPECT_EQ(realCalls, 1);  // counts real seconds
  EXPECT_FLOAT_EQ(a.transform().localScale().x, 1.0f);
  EXPECT_TRUE(a.alive());
  EXPECT_FLOAT_EQ(rt.time().time, 0.0f);
  EXPECT_GT(rt.time().unscaledTime, 0.99f);
}

TEST_F(RuntimeTest, FixedStepsPerFrameAreBounded) {
  GameObject& a = rt.createObject("a");
  a.addComponent<Recorder>();
  rt.tick(kFrame);
  take();
  rt.time().maximumDeltaTime = 10;  // let a long stall through to the step cap
  // Five seconds hold 250 steps of 20 ms, far above the cap.
  rt.tick(5.0f);
  auto j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "a.fixed"), 8);  // at most eight steps a frame
  rt.tick(kFrame);  // the backlog was dropped, not carried
  j = take();
  // 16.7 ms plus a remainder below 20 ms makes one step at most; a carried backlog of some 240
  // steps would hit the cap again.
  EXPECT_LE(std::count(j.begin(), j.end(), "a.fixed"), 1);
}

TEST_F(RuntimeTest, DestructionHappensAtTheEndOfTheFrame) {
  GameObject& parent = rt.createObject("parent");
  GameObject& child = rt.createObject("child", &parent);
  child.addComponent<Recorder>();
  Ref<GameObject> parentRef(&parent), childRef(&child);
  rt.tick(kFrame);
  take();

  // Destroyed during a frame: still there for the rest of it, gone after.
  rt.tweens().delayedCall(0, [&] {
    rt.destroy(&parent);
    // A Ref holds until the object is really removed, although destruction of its parent has
    // already been requested.
    EXPECT_TRUE(childRef);
  });
  rt.tick(kFrame);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(childRef.expired());
  // The child still gets its full frame, then disable before destroy. It goes because its parent
  // does; nothing destroys it directly.
  EXPECT_EQ(take(),
            (std::vector<std::string>{"child.fixed", "child.update", "child.late", "child.disable", "child.destroy"}));
  EXPECT_TRUE(rt.objects().empty());
}

TEST_F(RuntimeTest, DestructionAfterADelayCountsScaledTime) {
  Ref<GameObject> shell(&rt.createObject("shell"));
  rt.destroy(shell.get(), 1.0f);
  for (int i = 0; i < 59; ++i) rt.tick(kFrame);
  EXPECT_TRUE(shell);
  // Sixty frames add up to about 1 s, where float rounding may land on either side of the delay,
  // so a 61st frame settles it.
  rt.tick(kFrame);
  rt.tick(kFrame);
  EXPECT_FALSE(shell);
}

TEST_F(RuntimeTest, InactiveObjectsAreCreatedWhenFirstActivated) {
  GameObject& holder = rt.createObject("holder");
  holder.setActive(false);
  GameObject& inner = rt.createObject("inner", &holder);
  inner.addComponent<Recorder>();
  rt.tick(kFrame);
  EXPECT_TRUE(take().empty());

  // Activation runs awake and enable inside setActive; start waits for the next tick, where it
  // precedes even the fixed step.
  holder.setActive(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"inner.awake", "inner.enable"}));
  rt.tick(kFrame);
  EXPECT_EQ(take(), (std::vector<std::string>{"inner.start", "inner.fixed", "inner.update", "inner.late"}));

  holder.setActive(false);
  holder.setActive(true);
  // No second awake: it runs once in a component's life, while enable and disable follow each
  // change.
  EXPECT_EQ(take(), (std::vector<std::string>{"inner.disable", "inner.enable"}));
  inner.getComponent<Recorder>()->setEnabled(false);
  // 13.3 ms left over + 16.7 ms makes a step due in this tick, yet a disabled component gets
  // neither fixed nor update.
  rt.tick(kFrame);
  EXPECT_EQ(take(), (std::vector<std::string>{"inner.disable"}));
}

// Creation is deferred per component, not just per object: this object was already active for a
// frame before the recorder arrived.
TEST_F(RuntimeTest, AComponentAddedToAnInactiveObjectIsCreatedOnActivation) {
  GameObject& o = rt.createObject("o");
  rt.tick(kFrame);
  o.setActive(false);
  o.addComponent<Recorder>();
  rt.tick(kFrame);
  EXPECT_TRUE(take().empty());
  o.setActive(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"o.awake", "o.enable"}));
  rt.tick(kFrame);
  EXPECT_EQ(take(), (std::vector<std::string>{"o.start", "o.fixed", "o.update", "o.late"}));
}

TEST_F(RuntimeTest, SceneLoadCreatesInFileOrderBeforeAnyStart) {
  ASSERT_TRUE(rt.loadSceneNow("scenes/order"));  // case-insensitive, no extension
  EXPECT_EQ(rt.activeScenePath(), "Scenes/Order");
  EXPECT_EQ(take(), (std::vector<std::string>{"first.awake", "first.enable", "second.awake", "second.enable",
                                              "third.awake", "third.enable"}));
  // The hidden object is not created until activated.
  GameObject* hidden = rt.find("Hidden", true);
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(rt.find("Hidden"), nullptr);
  rt.tick(kFrame);
  auto j = take();
  // Only the first three entries are compared, since the frame's update and late calls follow. All
  // starts come before any of those.
  EXPECT_EQ(std::vector<std::string>(j.begin(), j.begin() + 3),
            (std::vector<std::string>{"first.start", "second.start", "third.start"}));
  // References inside the file resolve, including into children.
  auto* first = rt.find("First")->getComponent<Recorder>();
  EXPECT_EQ(first->peer.get(), rt.find("Child"));
}

TEST_F(RuntimeTest, SceneLoadKeepsSurvivingObjects) {
  ASSERT_TRUE(rt.loadSceneNow("Order"));  // a bare unique name
  GameObject& keeper = rt.createObject("keeper");
  keeper.dontDestroyOnLoad();
  Ref<GameObject> first(rt.find("First"));
  // Unlike loadSceneNow, whose result is checked straight away, this request is given a tick to
  // take effect.
  rt.loadScene("Scenes/Other");
  rt.tick(kFrame);
  EXPECT_FALSE(first);
  EXPECT_TRUE(Ref<GameObject>(&keeper));
  EXPECT_EQ(rt.activeScenePath(), "Scenes/Other");
  EXPECT_NE(rt.find("OnlyInOther"), nullptr);
}

TEST_F(RuntimeTest, UnknownSceneKeepsTheCurrentOne) {
  ASSERT_TRUE(rt.loadSceneNow("Scenes/Order"));
  rt.loadScene("Scenes/Nowhere");
  rt.tick(kFrame);
  EXPECT_EQ(rt.activeScenePath(), "Scenes/Order");
  EXPECT_TRUE(rt.log().contains("Scenes/Nowhere"));
}

TEST_F(RuntimeTest, LookupsFindLiveComponents) {
  GameObject& a = rt.createObject("a");
  GameObject& b = rt.createObject("b");
  GameObject& c = rt.createObject("c", &b);
  a.addComponent<Recorder>().label = "ra";
  c.addComponent<Recorder>().label = "rc";
  b.setActive(false);
  // Only a's recorder counts: c is active itself but sits under the inactive b. Passing true
  // includes it.
  EXPECT_EQ(rt.findAll<Recorder>().size(), 1u);
  EXPECT_EQ(rt.findAll<Recorder>(true).size(), 2u);
  EXPECT_EQ(b.getComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(b.getComponentInChildren<Recorder>(true)->label, "rc");
  rt.destroy(&a);
  EXPECT_EQ(rt.findFirst<Recorder>(), nullptr);  // destruction pending counts as gone
  EXPECT_EQ(rt.find("a"), nullptr);
}

}  // namespace
