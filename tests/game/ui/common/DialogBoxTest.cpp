/*
 * Checks the message box and the yes/no box by building them from their templates in a bare
 * runtime, pressing their buttons and ticking. Closing happens in two steps: the click marks the
 * box for destruction, and the next tick removes it. The tests therefore tick once before they
 * look for the box again, and a reference to a box must not be used after that tick.
 */
#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/common/ConfirmBox.h"
#include "ui/common/DialogBox.h"
#include "ui/common/TapSound.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Boxes : public ::testing::Test {
 protected:
  // The runtime member is already built when this body runs, so the game's components are
  // registered before a test instantiates a template.
  Boxes() { registerGameComponents(rt.content().registry()); }

  template <class Box>
  Box& make(const char* path) {
    engine::GameObject* object = rt.instantiate(path);
    // The log line is read only when the check fails, since gtest evaluates the streamed message
    // only then.
    EXPECT_NE(object, nullptr) << rt.log().lines().back();
    return *object->getComponent<Box>();
  }
  engine::CanvasGroup& groupOf(engine::Component& c) { return *c.gameObject().getComponent<engine::CanvasGroup>(); }

  engine::Runtime rt{KESTRAVA_SOURCE_DIR "/content"};
};

TEST_F(Boxes, DialogFadesInFillsItsTextsAndClosingRestoresTheCoveredInterface) {
  engine::GameObject& covered = rt.createObject("Menu");
  auto& coveredGroup = covered.addComponent<engine::CanvasGroup>();
  // Both the low alpha and the inactive state have to be undone by closing, so each is set to
  // something other than the expected result.
  coveredGroup.alpha = 0.2f;
  covered.setActive(false);

  DialogBox& box = make<DialogBox>(DialogBox::kTemplate);
  EXPECT_EQ(groupOf(box).alpha, 0);
  box.init("Header", "Line one\nline two", &covered);
  EXPECT_EQ(box.textHeader->text, "Header");
  EXPECT_EQ(box.textArea->text, "Line one\nline two");
  EXPECT_EQ(box.textAreaShadow->text, "Line one\nline two");
  for (int i = 0; i < 19; ++i) rt.tick(kFrame);  // a little over 0.3 s
  EXPECT_FLOAT_EQ(groupOf(box).alpha, 1);

  // A scale other than 1 makes a reset to normal speed on closing visible in the last check.
  const float scale = rt.time().timeScale = 0.5f;
  // Taken before the click, because box itself dangles once the tick has destroyed the object; the
  // Ref then tests false.
  engine::Ref<engine::GameObject> boxObject = &box.gameObject();
  box.okBtn->click();
  rt.tick(kFrame);
  EXPECT_FALSE(boxObject);
  EXPECT_TRUE(covered.activeSelf());
  EXPECT_EQ(coveredGroup.alpha, 1);
  EXPECT_EQ(rt.time().timeScale, scale);  // outside a level no level state is touched
}

TEST_F(Boxes, DialogWithoutFadeOrCanvasGroupShowsAtOnce) {
  // Without fading: the template's group stays at full opacity.
  rt.beginCreationBatch();
  // In the test above a box has alpha 0 as soon as it is made. Here the creation batch stays open
  // until fade is cleared, so the box never starts a fade.
  engine::GameObject* object = rt.instantiate(DialogBox::kTemplate);
  object->getComponent<DialogBox>()->fade = false;
  rt.endCreationBatch();
  EXPECT_EQ(object->getComponent<engine::CanvasGroup>()->alpha, 1);

  // Without a canvas group there is nothing to fade, and closing without targetUI shows nothing
  // that was hidden: only a given targetUI comes back.
  engine::GameObject& hidden = rt.createObject("HiddenInterface");
  hidden.setActive(false);
  engine::GameObject& plain = rt.createObject("PlainBox");
  auto& box = plain.addComponent<DialogBox>();
  // This box was added to a bare object, so init and exit also run without the template's texts
  // and buttons.
  box.init("H", "T", nullptr);
  box.exit();
  rt.tick(kFrame);
  EXPECT_FALSE(hidden.activeSelf());
  EXPECT_EQ(rt.find("PlainBox", true), nullptr);
}

TEST_F(Boxes, TheDialogsCloseButtonClosesItToo) {
  DialogBox& box = make<DialogBox>(DialogBox::kTemplate);
  box.exitBtn->click();
  rt.tick(kFrame);
  EXPECT_EQ(rt.find("DialogBox", true), nullptr);
}

TEST_F(Boxes, ConfirmYesTapsTwiceAndFiresOnceAfterTheBoxIsOnItsWayOut) {
  ConfirmBox& box = make<ConfirmBox>(ConfirmBox::kTemplate);
  box.init("Sure?");
  EXPECT_EQ(box.textArea->text, "Sure?");
  EXPECT_EQ(box.textAreaShadow->text, "Sure?");
  int fired = 0;
  bool leavingWhenFired = false;
  box.confirmEvent.add([&] {
    ++fired;
    // Read inside the handler: the object is already marked for destruction when the event fires,
    // yet still exists until the next tick, so box can be used here.
    leavingWhenFired = box.gameObject().destroyPending();
  });
  // The counter is shared by all boxes, so only the difference across the click counts.
  const int taps = TapSound::requested();
  box.yesBtn->click();
  EXPECT_EQ(TapSound::requested() - taps, 2);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(leavingWhenFired);
  rt.tick(kFrame);
  EXPECT_EQ(rt.find("ConfirmBox", true), nullptr);
}

TEST_F(Boxes, ConfirmNoTapsTwiceAndCloseOnceAndNeitherFires) {
  struct Case {
    const char* answer;
    // A pointer to member lets one loop press either button on a newly made box.
    engine::Ref<engine::Button> ConfirmBox::*press;
    int taps;
  } cases[] = {{"no", &ConfirmBox::noBtn, 2}, {"close", &ConfirmBox::exitBtn, 1}};
  for (const Case& c : cases) {
    // Each case needs its own box, as the tick at the end of the previous turn destroyed the last
    // one.
    ConfirmBox& box = make<ConfirmBox>(ConfirmBox::kTemplate);
    int fired = 0;
    box.confirmEvent.add([&] { ++fired; });
    const int taps = TapSound::requested();
    (box.*c.press)->click();
    EXPECT_EQ(TapSound::requested() - taps, c.taps) << c.answer;
    EXPECT_EQ(fired, 0) << c.answer;
    rt.tick(kFrame);
    EXPECT_EQ(rt.find("ConfirmBox", true), nullptr) << c.answer;
  }
}

}  // namespace
