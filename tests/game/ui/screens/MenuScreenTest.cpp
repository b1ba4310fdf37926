/*
 * Checks the main menu's entries and what the Escape key does in the character scene and in a
 * level. The menu tests open the scene through openMenu, which also redirects links into a list,
 * and then click the real buttons and read the scene name and game state. The Escape tests load a
 * level, let it run for some frames and press the key, with and without the upgrades panel open.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/ui/screens/ScreensFixture.h"
#include "ui/level/UpgradesPanel.h"
#include "ui/screens/MenuScreen.h"
#include "ui/screens/ProfileBox.h"
#include "ui/screens/UI_menu.h"

namespace {

class MenuScreenTest : public ScreensFixture {
 protected:
  MenuScreen& openMenu() {
    EXPECT_TRUE(open("ArcadeSelect"));
    // Links are collected here and no browser is started. The opener is set on the current
    // runtime, so it has to be set again after each reset, before anything is clicked.
    rt->platform().setUrlOpener([this](const std::string& url) { opened.push_back(url); });
    tick();
    return *rt->findFirst<MenuScreen>();
  }
  std::vector<std::string> opened;
};

TEST_F(MenuScreenTest, ProfileOpensOverTheMenuAndPrivacyOnlyOpensTheLink) {
  MenuScreen& menu = openMenu();
  EXPECT_EQ(GameManager::GAME_STATE, GameStates::MENU);
  EXPECT_EQ(count(MenuAudio::Request::PLAY_MENU_MUSIC), 1);
  menu.UI_menu->privacyBtn->click();
  EXPECT_EQ(opened, std::vector<std::string>{MenuScreen::privacyPolicyLink()});
  // Searching backwards from position 0 can only match at the very start, so this checks the
  // prefix.
  EXPECT_EQ(MenuScreen::privacyPolicyLink().rfind("https://", 0), 0u);
  EXPECT_EQ(count(MenuAudio::Request::TAP), 0) << "no sound";
  tick();
  EXPECT_EQ(scene(), "Scenes/ArcadeSelect");
  EXPECT_EQ(GameManager::GAME_STATE, GameStates::MENU);

  menu.UI_menu->profileBtn->click();
  ASSERT_NE(rt->findFirst<ProfileBox>(), nullptr);
  EXPECT_FALSE(menu.UI->activeSelf());
  rt->findFirst<ProfileBox>()->closeBtn->click();
  EXPECT_TRUE(menu.UI->activeSelf());
}

TEST_F(MenuScreenTest, EntriesLoadTheirScenesBehindACover) {
  const struct {
    // A pointer to member lets the table name a button before any menu exists. It is applied to
    // the new menu that each round opens.
    engine::Ref<engine::Button> UI_menu::*entry;
    const char* scene;
  } cases[] = {{&UI_menu::campaignBtn, "Scenes/LevelSelect"}, {&UI_menu::charactersBtn, "Scenes/CharacterSelect"}};
  // The characters entry has to stay last, because the Escape check after the loop starts from the
  // scene it leaves open.
  for (const auto& c : cases) {
    reset();
    MenuScreen& menu = openMenu();
    (menu.UI_menu.get()->*c.entry)->click();
    EXPECT_EQ(GameManager::GAME_STATE, GameStates::MENU) << "until the next screen sets its own";
    tick();
    EXPECT_EQ(scene(), c.scene);
  }
  // The characters scene's way back.
  rt->system<engine::Input>().pressKey(engine::Key::Escape);
  tick(2);
  EXPECT_EQ(scene(), "Scenes/ArcadeSelect");
}

}  // namespace

namespace {

using EscapeKeyTest = ScreensFixture;

TEST_F(EscapeKeyTest, InALevelItIsTheCloseButton) {
  ASSERT_TRUE(open("Scenes/Levels/L_1"));
  tick(30);
  rt->system<engine::Input>().pressKey(engine::Key::Escape);
  tick(2);
  EXPECT_EQ(scene(), "Scenes/LevelSelect");
}

TEST_F(EscapeKeyTest, InALevelItClosesTheOpenUpgradesPanelFirst) {
  ASSERT_TRUE(open("Scenes/Levels/L_1"));
  tick(30);
  auto* panel = rt->findFirst<UpgradesPanel>(true);
  ASSERT_NE(panel, nullptr);
  panel->show();
  tick(2);
  // The panel must use up this key press. If the level saw it as well, the scene would already be
  // the level select after these two frames.
  rt->system<engine::Input>().pressKey(engine::Key::Escape);
  tick(2);
  EXPECT_EQ(scene(), "Scenes/Levels/L_1") << "the level stays";
  EXPECT_FALSE(panel->isOpen());
  rt->system<engine::Input>().pressKey(engine::Key::Escape);
  tick(2);
  EXPECT_EQ(scene(), "Scenes/LevelSelect") << "with the panel closed, Escape leaves the level";
}

}  // namespace
