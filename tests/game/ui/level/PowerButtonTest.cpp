/*
 * Checks how a power button shows its icons, its hold state and its enabled look, then whether
 * widget templates from the content folder come up wired. The fixture builds a button by hand,
 * with a separate object for each part, and runs one frame before a test body starts. The tests
 * then call the button's methods directly and read the result from the parts. The template tests
 * work on a runtime of their own with the game's components registered, and one drives the button
 * with a touch through the input system, so layout and touch dispatch take part too.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/GameComponents.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/level/CrateSpawningBar.h"
#include "ui/level/DifficultyPanel.h"
#include "ui/level/PowerButton.h"
#include "ui/level/ProgressBar.h"

namespace {

class PowerButtonTest : public ::testing::Test {
 protected:
  PowerButtonTest() {
    engine::GameObject& root = rt.createObject("PowerButton");
    cg = &root.addComponent<engine::CanvasGroup>();
    engine::GameObject& hit = rt.createObject("HitArea", &root);
    hitImage = &hit.addComponent<engine::UiImage>();
    background = &rt.createObject("Background", &root).addComponent<engine::UiImage>();
    extra = &rt.createObject("Extra", &root).addComponent<engine::Text>();
    extraShadow = &rt.createObject("ExtraShadowLabel", &root).addComponent<engine::Text>();
    // Both captions start non-empty, so that a test can tell they were cleared.
    extra->text = "x2";
    extraShadow->text = "x2";
    overlay = &rt.createObject("Overlay", &root);
    // The button's creation call waits for the end of the batch; by then the references assigned
    // below are set.
    rt.beginCreationBatch();
    button = &root.addComponent<PowerButton>();
    button->hitArea = &hit.addComponent<engine::RectTransform>();
    button->cg = cg;
    button->overlay = overlay;
    button->buttonBgImage = background;
    button->extraText = extra;
    button->extraTextShadow = extraShadow;
    button->defaultSprite = "Sprites/power";
    button->disabledSprite = "Sprites/power_off";
    // The first entry spells out std::pair and fixes the element type, and the braced entries
    // after it convert to that type.
    for (auto [field, name] : {std::pair{&button->icon_crosshair, "crosshair"}, {&button->icon_grenade, "grenade"},
                               {&button->icon_boost, "boost"}, {&button->icon_boost2, "boost2"},
                               {&button->icon_sniper, "sniper"}, {&button->icon_nuke, "nuke"},
                               {&button->icon_frost, "frost"}, {&button->icon_enter, "enter"},
                               {&button->icon_exit, "exit"}})
      *field = &rt.createObject(name, &root);
    rt.endCreationBatch();
    rt.tick(1.0f / 60);
  }

  // The names of the icons that are shown.
  std::string shownIcons() const {
    // Names come out in the order of this list, not in the order of activation, and are joined by
    // a space, as in "frost exit".
    std::string out;
    for (auto* icon : {&button->icon_crosshair, &button->icon_grenade, &button->icon_boost, &button->icon_boost2,
                       &button->icon_sniper, &button->icon_nuke, &button->icon_frost, &button->icon_enter,
                       &button->icon_exit})
      if ((*icon)->activeSelf()) out += (out.empty() ? "" : " ") + (*icon)->name();
    return out;
  }

  // The pointers below refer to objects made through this runtime, so they are of use only while
  // it lives.
  engine::Runtime rt{KESTRAVA_SOURCE_DIR "/content"};
  PowerButton* button;
  engine::CanvasGroup* cg;
  engine::UiImage* hitImage;
  engine::UiImage* background;
  engine::Text* extra;
  engine::Text* extraShadow;
  engine::GameObject* overlay;
};

TEST_F(PowerButtonTest, StartClearsTheHitAreaAndTheExtraCaption) {
  EXPECT_EQ(hitImage->color, (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(extra->text, "");
  EXPECT_EQ(extraShadow->text, "");
}

TEST_F(PowerButtonTest, InitIconShowsOneIconAndAnOutOfTableValueKeepsTheSelection) {
  // The second argument is whether the icon is shown. Even when hidden, the icon becomes the
  // selected buttonObject.
  button->initIcon(IconTypes::NUKE, false);
  EXPECT_EQ(shownIcons(), "");
  EXPECT_EQ(button->buttonObject.get(), button->icon_nuke.get());

  button->initIcon(IconTypes::SNIPER, true);
  EXPECT_EQ(shownIcons(), "sniper");
  // There is no icon for 42, so the sniper stays selected, yet the second argument still applies
  // to it: true keeps it shown here, and false with -1 hides it below.
  button->initIcon(static_cast<IconTypes>(42), true);
  EXPECT_EQ(shownIcons(), "sniper");
  EXPECT_EQ(button->buttonObject.get(), button->icon_sniper.get());
  button->initIcon(static_cast<IconTypes>(-1), false);
  EXPECT_EQ(shownIcons(), "");

  // The vehicle icons leave the others alone; initIcon hides them again.
  button->initIcon(IconTypes::FROST, true);
  // True selects the exit icon and false the enter icon, each hiding the other, while the frost
  // icon set by initIcon stays as it was.
  button->initVehicleIcon(true);
  EXPECT_EQ(shownIcons(), "frost exit");
  EXPECT_EQ(button->buttonObject.get(), button->icon_exit.get());
  button->initVehicleIcon(false);
  EXPECT_EQ(shownIcons(), "frost enter");
  EXPECT_EQ(button->buttonObject.get(), button->icon_enter.get());
  button->initIcon(IconTypes::CROSSHAIR, true);
  EXPECT_EQ(shownIcons(), "crosshair");
}

TEST_F(PowerButtonTest, HoldingShowsTheHighlightOnlyWhenEnabledAndDisableReleases) {
  button->init();
  EXPECT_FALSE(overlay->activeSelf());
  button->onPointerDown({});
  EXPECT_TRUE(button->isPressed);
  EXPECT_TRUE(overlay->activeSelf());

  // Disabling while held releases at once.
  button->disable();
  // No onPointerUp was sent, so the release comes from disable itself.
  EXPECT_FALSE(button->isPressed);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_FLOAT_EQ(cg->alpha, 0.6f);
  EXPECT_EQ(background->sprite, "Sprites/power_off");

  // A disabled button still reports a hold, without the highlight.
  button->onPointerDown({});
  EXPECT_TRUE(button->isPressed);
  EXPECT_FALSE(overlay->activeSelf());
  button->onPointerUp({});
  EXPECT_FALSE(button->isPressed);

  button->enable();
  EXPECT_EQ(cg->alpha, 1);
  EXPECT_EQ(background->sprite, "Sprites/power");
  // The press before enable has ended, so this is a fresh hold, and the highlight shows again.
  button->onPointerDown({});
  EXPECT_TRUE(overlay->activeSelf());
  button->onPointerUp({});
  EXPECT_FALSE(button->isPressed);
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(PowerButtonTest, SetAlphaKeepsEachImagesColour) {
  auto& a = rt.createObject("A").addComponent<engine::UiImage>();
  auto& b = rt.createObject("B").addComponent<engine::UiImage>();
  a.color = {1, 0.5f, 0, 1};
  b.color = {0, 0, 1, 0.2f};
  button->images = {&a, &b};
  // The alpha is replaced, not multiplied: b goes from 0.2 to 0.3, not to 0.06.
  button->setAlpha(0.3f);
  EXPECT_EQ(a.color, (engine::Color{1, 0.5f, 0, 0.3f}));
  EXPECT_EQ(b.color, (engine::Color{0, 0, 1, 0.3f}));
}

}  // namespace

namespace {

TEST(PowerButtonTemplate, ATouchOnTheButtonHoldsItUntilTheFingerLifts) {
  engine::Runtime rt{KESTRAVA_SOURCE_DIR "/content"};
  // Comes before instantiate, because the template holds component types of the game that the
  // registry must know by then.
  registerGameComponents(rt.content().registry());
  engine::GameObject& canvas = rt.createObject("Canvas");
  canvas.addComponent<engine::Canvas>();
  engine::GameObject* object = rt.instantiate("prefabs/UI/PowerButton", &canvas);
  ASSERT_NE(object, nullptr) << rt.log().lines().back();
  auto* button = object->getComponent<PowerButton>();
  button->init();
  rt.tick(1.0f / 60);
  EXPECT_EQ(button->hitArea->gameObject().getComponent<engine::UiImage>()->color.a, 0);
  // Without a call to initIcon the crosshair is the selected icon.
  EXPECT_EQ(button->buttonObject.get(), button->icon_crosshair.get());

  engine::Input& input = rt.system<engine::Input>();
  // The layout is worked out for the input's own screen size, so the centre below is in the same
  // coordinates as the touch.
  const engine::ScreenRect r =
      engine::RectTransform::layoutOf(*object, static_cast<float>(input.screenWidth()),
                                      static_cast<float>(input.screenHeight()))
          .rect;
  const engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
  input.beginTouch(1, centre);
  // A touch reaches the button during a frame, so a tick follows both its begin and its end before
  // the state is read.
  rt.tick(1.0f / 60);
  EXPECT_TRUE(button->isPressed);
  EXPECT_TRUE(button->overlay->activeSelf());
  input.endTouch(1, {10, 10});  // lifted elsewhere: released all the same
  rt.tick(1.0f / 60);
  EXPECT_FALSE(button->isPressed);
  EXPECT_FALSE(button->overlay->activeSelf());
}

TEST(WidgetTemplates, BuildWithTheirPartsWired) {
  engine::Runtime rt{KESTRAVA_SOURCE_DIR "/content"};
  registerGameComponents(rt.content().registry());
  engine::GameObject& canvas = rt.createObject("Canvas");
  canvas.addComponent<engine::Canvas>();
  auto* crate = rt.instantiate("prefabs/UI/CrateSpawningBar", &canvas)->getComponent<CrateSpawningBar>();
  crate->updateProgress(1, 4);
  // 1 of 4 gives a fill of 0.25 and the text "25%".
  EXPECT_EQ(crate->progressText->text, "25%");
  EXPECT_EQ(crate->progressImage->fillAmount, 0.25f);
  auto* difficulty = rt.instantiate("prefabs/UI/DifficultyPanel", &canvas)->getComponent<DifficultyPanel>();
  difficulty->updateProgress(0.5f);
  EXPECT_EQ(difficulty->progressImage->fillAmount, 0.5f);
  engine::GameObject* barObject = rt.instantiate("prefabs/UI/ProgressBar", &canvas);
  auto* bar = barObject->getComponent<ProgressBar>();
  bar->init();
  bar->setSize(0.25f, false);
  // The full bar is 375 wide, so a quarter is 93.75, and the height stays 105. Passing false sets
  // the size at once, so no frame is needed.
  EXPECT_EQ(bar->remainingPanel->getComponent<engine::RectTransform>()->sizeDelta, (engine::Vec2{93.75f, 105}));
}

}  // namespace
