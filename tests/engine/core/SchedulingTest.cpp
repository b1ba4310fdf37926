/*
 * Covers work that runs on later frames, namely component routines, tweens and delayed calls, and
 * also the Event handler list. Each scheduling test ticks its own runtime at 60 frames a second
 * and checks progress after a known number of frames. Where work ends or loses its owner, the
 * scheduler's count must fall back to zero, which shows that nothing is left behind.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

using engine::NextFrame;
using engine::Routine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Fader : public engine::Component {
 public:
  std::vector<int> steps;
  // Records one number per resume; the final -1 tells a routine that ran to its end from one that
  // was stopped.
  Routine count(int frames) {
    for (int i = 0; i < frames; ++i) {
      steps.push_back(i);
      co_await NextFrame{};
    }
    steps.push_back(-1);
  }
};

TEST(Routines, ResumeOncePerFrameAfterUpdate) {
  engine::Runtime rt("");
  auto& f = rt.createObject("f").addComponent<Fader>();
  f.startRoutine(f.count(3));
  EXPECT_EQ(f.steps, (std::vector<int>{0}));  // runs at once up to its first wait
  rt.tick(kFrame);
  rt.tick(kFrame);
  EXPECT_EQ(f.steps, (std::vector<int>{0, 1, 2}));
  rt.tick(kFrame);
  EXPECT_EQ(f.steps, (std::vector<int>{0, 1, 2, -1}));
  EXPECT_EQ(rt.routines().count(), 0u);
}

TEST(Routines, StopWhenTheOwnerIsDeactivatedOrDestroyed) {
  engine::Runtime rt("");
  auto& a = rt.createObject("a");
  auto& fa = a.addComponent<Fader>();
  auto& b = rt.createObject("b");
  auto& fb = b.addComponent<Fader>();
  fa.startRoutine(fa.count(100));
  fb.startRoutine(fb.count(100));
  rt.tick(kFrame);
  a.setActive(false);
  rt.destroy(&b);
  rt.tick(kFrame);
  rt.tick(kFrame);
  // 0 on starting and 1 on the first tick, then nothing. Only fa is read, because b's component no
  // longer exists.
  EXPECT_EQ(fa.steps.size(), 2u);
  EXPECT_EQ(rt.routines().count(), 0u);
  a.setActive(true);
  rt.tick(kFrame);
  EXPECT_EQ(fa.steps.size(), 2u);  // a stopped routine stays stopped
}

TEST(Tweens, ScaleEasesOutQuadAndFinishesExactly) {
  engine::Runtime rt("");
  auto& o = rt.createObject("o");
  rt.tweens().scale(o, 2.0f, 0.5f);
  for (int i = 0; i < 15; ++i) rt.tick(kFrame);  // half way in time
  // Ease-out quad at half time gives 1 - (1 - 0.5)² = 0.75 of the change from 1 to 2.
  EXPECT_NEAR(o.transform().localScale().x, 1.0f + 0.75f, 1e-3f);
  // Runs past the end on purpose: the value must stop at the target without overshooting.
  for (int i = 0; i < 20; ++i) rt.tick(kFrame);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(o.transform().localScale().z, 2.0f);
  EXPECT_EQ(rt.tweens().count(), 0u);
}

TEST(Tweens, DroppedWithoutHarmWhenTheTargetIsGone) {
  engine::Runtime rt("");
  auto& o = rt.createObject("o");
  auto& owner = rt.createObject("owner");
  float alpha = 1;
  int calls = 0;
  rt.tweens().scale(o, 3.0f, 1.0f);
  rt.tweens().value(owner.lifeToken(), [&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 1.0f);
  // The life token ties the call to its owner, as it does for the value tween above; without one,
  // nothing links a lambda to an object.
  rt.tweens().delayedCall(0.5f, [&] { ++calls; }, owner.lifeToken());
  rt.tick(kFrame);
  rt.destroy(&o);
  rt.destroy(&owner);
  rt.tick(kFrame);  // destruction lands at the end of this frame
  float before = alpha;
  // 1.5 s, longer than both tweens and the delayed call would have needed.
  for (int i = 0; i < 90; ++i) rt.tick(kFrame);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(alpha, before);
  EXPECT_EQ(rt.tweens().count(), 0u);
}

TEST(Tweens, DelayedCallsRunOnceInOrderAndMayScheduleMore) {
  engine::Runtime rt("");
  std::vector<std::string> order;
  // Scheduled first but due second: calls run by due time, not by the order they were added.
  rt.tweens().delayedCall(0.4f, [&] {
    order.push_back("menuReady");
    // Added while the scheduler is running a call; its 0.1 s count from then, so it comes at about
    // 0.5 s.
    rt.tweens().delayedCall(0.1f, [&] { order.push_back("chained"); });
  });
  rt.tweens().delayedCall(0.2f, [&] { order.push_back("early"); });
  for (int i = 0; i < 23; ++i) rt.tick(kFrame);  // 0.383 s
  EXPECT_EQ(order, (std::vector<std::string>{"early"}));
  for (int i = 0; i < 3; ++i) rt.tick(kFrame);
  EXPECT_EQ(order, (std::vector<std::string>{"early", "menuReady"}));
  for (int i = 0; i < 10; ++i) rt.tick(kFrame);
  EXPECT_EQ(order, (std::vector<std::string>{"early", "menuReady", "chained"}));
}

TEST(Events, HandlersAddedAndRemoved) {
  engine::Event<int> clicked;
  std::vector<int> seen;
  int first = clicked.add([&](int v) { seen.push_back(v); });
  int second = clicked.add([&](int v) { seen.push_back(v * 10); });
  clicked.invoke(1);
  clicked.remove(first);
  clicked.invoke(2);
  clicked.remove(second);
  clicked.invoke(3);
  // 1 reaches both handlers in the order added, 2 only the second as 20, and 3 neither.
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
  EXPECT_TRUE(clicked.empty());
}

}  // namespace
