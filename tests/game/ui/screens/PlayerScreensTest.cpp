/*
 * Checks the options screen and the profile box, and above all when each one writes to the save.
 * The constructor stores a first record, and create opens either screen from its template over a
 * placeholder interface that it hides. The options change the live settings at once but are saved
 * on closing, while the profile box saves at the end of a name edit and on each change of its
 * toggle. The tests therefore compare the live record with saved() after each step.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/StringUtil.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/screens/ScreensFixture.h"
#include "ui/screens/OptionsScreen.h"
#include "ui/screens/ProfileBox.h"

namespace {

// The options screen and the profile box as their openers create them, over a stand-in interface.
class PlayerScreensTest : public ScreensFixture {
 protected:
  PlayerScreensTest() {
    init();
    // Saving now gives saved() a known record to read, so a later difference comes from the screen
    // under test.
    GameManager::Save();
    covered = &rt->createObject("CoveredUI");
  }
  // Works for a screen type with a kTemplate and an init that takes the covered object. The
  // runtime owns the screen, so the reference must not be used once the screen has closed and been
  // removed.
  template <class T>
  T& create() {
    engine::GameObject* o = rt->instantiate(T::kTemplate);
    EXPECT_NE(o, nullptr) << lastLog();
    T& screen = *o->template getComponent<T>();
    screen.init(covered);
    return screen;
  }
  engine::Input& input() { return rt->system<engine::Input>(); }
  // The frame runs while the key is down, so the screen can react to it. The release afterwards
  // lets a later press count as a new one.
  void press(engine::Key key) {
    input().pressKey(key);
    tick();
    input().releaseKey(key);
  }
  SettingsData& settings() { return GameManager::playerData->settingsData; }
  ProfileData& profile() { return GameManager::playerData->profileData; }

  engine::GameObject* covered = nullptr;
};

TEST_F(PlayerScreensTest, OptionsShowTheSettingsAndStoreEachChangeVibrationInverted) {
  OptionsScreen& options = create<OptionsScreen>();
  EXPECT_FALSE(covered->activeSelf());
  EXPECT_TRUE(options.soundToggle->isOn);
  EXPECT_TRUE(options.musicToggle->isOn);
  EXPECT_TRUE(options.notificationsToggle->isOn);
  EXPECT_FALSE(options.vibrationToggle->isOn) << "a fresh record vibrates";
  // Setting the toggles to match the record must not run their handlers, or merely opening the
  // options would stop or restart the music.
  EXPECT_TRUE(audio.empty()) << "showing runs no handler";

  // storedWhenOn is the flag's value while the toggle is on. Sound on means soundMuted is false,
  // and notifications are stored as shown, but the vibration toggle is reversed: on stores vibrate
  // as false.
  const struct {
    engine::Toggle* toggle;
    bool SettingsData::*flag;
    bool storedWhenOn;
  } cases[] = {{options.soundToggle.get(), &SettingsData::soundMuted, false},
               {options.musicToggle.get(), &SettingsData::musicMuted, false},
               {options.notificationsToggle.get(), &SettingsData::showNotifications, true},
               {options.vibrationToggle.get(), &SettingsData::vibrate, false}};
  const SettingsData before = saved().settingsData;
  for (const auto& c : cases) {
    // Both values are worked out before the loop body runs, so a toggle that starts on goes off
    // and then on again, ending where it began.
    for (bool on : {!c.toggle->isOn, c.toggle->isOn}) {
      c.toggle->setIsOn(on);
      EXPECT_EQ(settings().*c.flag, on ? c.storedWhenOn : !c.storedWhenOn);
    }
  }
  EXPECT_EQ(saved().settingsData, before) << "no handler saves";
}

TEST_F(PlayerScreensTest, MusicOffStopsAtOnceAndClosingSavesAndShowsTheInterface) {
  OptionsScreen& options = create<OptionsScreen>();
  options.musicToggle->setIsOn(false);
  EXPECT_EQ(audio, std::vector<MenuAudio::Request>{MenuAudio::Request::STOP_MUSIC});
  options.musicToggle->setIsOn(true);
  EXPECT_EQ(audio.back(), MenuAudio::Request::PLAY_MENU_MUSIC);
  options.musicToggle->setIsOn(false);
  options.closeBtn->click();
  // Escape arrives before a frame has removed the screen, so closing has to stand being asked for
  // twice.
  press(engine::Key::Escape);  // the same close twice: one save, no harm
  EXPECT_TRUE(saved().settingsData.musicMuted);
  EXPECT_TRUE(covered->activeSelf());
  EXPECT_EQ(rt->findFirst<OptionsScreen>(), nullptr);
}

TEST_F(PlayerScreensTest, ProfileNamesAreStoredInCapitalsAndAnEmptyEditKeepsTheOld) {
  ProfileBox& box = create<ProfileBox>();
  // A copy, since the stored name changes during the test.
  const std::string first = profile().playerName.value();
  EXPECT_EQ(box.nameField->text(), StringUtil::toUpper(first)) << "PLAYER_ and the number";
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"Tom", "TOM"},
               {"", "TOM"},
               {"   ", "   "},
               {"ann-Marie 2", "ANN-MARIE 2"},
               {"tom\xC3\xA9 stra\xC3\x9F" "e", "TOM\xC3\x89 STRASSE"},  // tomé straße
               // Sixteen characters, the field's limit: "SS" would make seventeen, so ß stays.
               {"m\xC3\xBCller-wei\xC3\x9F" "bach1", "M\xC3\x9CLLER-WEI\xC3\x9F" "BACH1"},
               // Bytes that are no UTF-8 (overlong NUL, a surrogate, lead F5) never reach the name.
               {"T\xC0\x80o\xED\xA0\x80m\xF5", "TOM"}};
  // The cases build on each other: the empty edit expects the "TOM" left by the case before it.
  // Three spaces are not empty, so they replace the name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Activating the field starts the edit, and the frame after it lets the field clear the old
    // name, so typing has to wait until then.
    box.nameField->activate();
    tick();
    EXPECT_EQ(box.nameField->text(), "") << "each edit starts empty";
    input().typeText(c.typed);
    tick();
    press(engine::Key::Return);
    EXPECT_EQ(profile().playerName.value_or(""), c.stored);
    EXPECT_EQ(box.nameField->text(), c.stored);
    EXPECT_EQ(saved().profileData.playerName.value_or(""), c.stored) << "saved at the end of the edit";
  }
}

TEST_F(PlayerScreensTest, ProfileToggleSavesAtOnceAndClosingShowsTheInterface) {
  ProfileBox& box = create<ProfileBox>();
  EXPECT_TRUE(box.leaderboardBtn->isOn) << "a new profile's results are public";
  EXPECT_FALSE(covered->activeSelf());
  // Unlike the options, this toggle is stored at once, without closing the box.
  box.leaderboardBtn->setIsOn(false);
  EXPECT_FALSE(saved().profileData.publicResults);
  // Escape in the middle of an edit keeps what was typed, then closes.
  box.nameField->activate();
  tick();
  input().typeText("Zed");
  tick();
  press(engine::Key::Escape);
  EXPECT_EQ(saved().profileData.playerName.value_or(""), "ZED");
  EXPECT_TRUE(covered->activeSelf());
  // Closing shows the interface immediately, but the box is only expected to be gone after another
  // frame.
  tick();
  EXPECT_EQ(rt->findFirst<ProfileBox>(), nullptr);
}

}  // namespace
