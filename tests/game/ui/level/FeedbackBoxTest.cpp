#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "game/ui/level/InterfaceFixture.h"
#include "ui/level/FeedbackBox.h"

namespace {

class Feedback : public InterfaceFixture {
 protected:
  FeedbackBox& box() { return *hud->feedbackText; }
  float alpha() { return box().cg->alpha; }
  // Frames until the alpha reaches `target`, at most `limit`.
  int framesUntilAlpha(float target, int limit = 200) {
    for (int i = 1; i <= limit; ++i) {
      tick();
      if (alpha() == target) return i;
    }
    return -1;
  }
};

TEST_F(Feedback, AMessageStaysItsTimeThenFadesOut) {
  hud->initGame();
  box().show("Bonus Time", 2);
  EXPECT_EQ(textOf("FeedbackBox/Text"), "BONUS TIME");
  tick(119);  // 1.98 s
  EXPECT_EQ(alpha(), 1);
  // The fade starts at 2 s and ends in the first frame past 0.4 s more.
  const int frames = framesUntilAlpha(0);
  EXPECT_GE(frames, 24);
  EXPECT_LE(frames, 26);
  EXPECT_TRUE(shown("FeedbackBox")) << "faded, still active";
}

TEST_F(Feedback, ANewMessageDuringAFadeComesBackAtFullAlphaForItsOwnTime) {
  hud->initGame();
  box().show("one", 0.5f);
  tick(40);  // fading since 0.5 s
  ASSERT_LT(alpha(), 1);
  ASSERT_GT(alpha(), 0);
  box().show("two", 1);
  EXPECT_EQ(alpha(), 1);
  tick(3);
  EXPECT_EQ(alpha(), 1) << "the old fade ended without dimming the new message";
  tick(50);
  EXPECT_EQ(alpha(), 1);
  EXPECT_GT(framesUntilAlpha(0), 0);
}

TEST_F(Feedback, HideAndZeroTimes) {
  hud->initGame();
  box().hide();  // inactive: nothing
  EXPECT_FALSE(shown("FeedbackBox"));

  box().show("now", 0);
  tick();  // the first update after show starts the fade
  EXPECT_LT(alpha(), 1);

  // A second hide while fading fades again from where the alpha is; the box ends at 0.
  box().show("again", 0.1f);
  tick(8);
  box().hide();
  EXPECT_GT(framesUntilAlpha(0), 0);
  tick(30);
  EXPECT_EQ(alpha(), 0);
}

}  // namespace
