/*
 * Connects the main menu's buttons to their actions and starts the menu music. start takes the
 * buttons from the UI_menu component; campaign and characters each put up a loading cover and
 * change scene, while the profile opens as a box over the menu and hides UI until it closes.
 */
#include "ui/screens/MenuScreen.h"

#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "ui/screens/MenuAudio.h"
#include "ui/screens/ProfileBox.h"
#include "ui/screens/UI_menu.h"

// Set by the build (the CMake cache variable KESTRAVA_PRIVACY_POLICY_URL).
std::string MenuScreen::privacyPolicyLink() { return KESTRAVA_PRIVACY_POLICY_URL; }

void MenuScreen::start() {
  GameManager::GAME_STATE = GameStates::MENU;
  GameManager::init(runtime());
  engine::Ref<MenuScreen> self = this;
  const auto connect = [&](const engine::Ref<engine::Button>& button, void (MenuScreen::*handler)()) {
    if (button)
      button->onClick.add([self, handler] {
        if (self) (self.get()->*handler)();
      });
  };
  // The member UI_menu hides the class of the same name, so the type needs the leading `::`.
  // Without this component no button is connected, but the music still plays.
  if (::UI_menu* buttons = UI_menu.get()) {
    connect(buttons->campaignBtn, &MenuScreen::playCampaign);
    connect(buttons->charactersBtn, &MenuScreen::showCharacters);
    connect(buttons->profileBtn, &MenuScreen::showProfile);
    connect(buttons->privacyBtn, &MenuScreen::showPrivacy);
  }
  MenuAudio::playMenuMusic();
}

void MenuScreen::playCampaign() {
  MenuAudio::tap();
  runtime().instantiate(kLoadingTemplate);
  runtime().loadScene(kLevelSelectScene);
}

void MenuScreen::showCharacters() {
  MenuAudio::tap();
  runtime().instantiate(kLoadingTemplate);
  runtime().loadScene(kCharactersScene);
}

void MenuScreen::showProfile() {
  // The box is created under this object, so this search finds an open one and prevents a second.
  if (gameObject().getComponentInChildren<ProfileBox>()) return;
  MenuAudio::tap();
  if (engine::GameObject* o = runtime().instantiate(ProfileBox::kTemplate, &gameObject()))
    if (auto* box = o->getComponent<ProfileBox>()) box->init(UI.get());
}

void MenuScreen::showPrivacy() { runtime().platform().openUrl(privacyPolicyLink()); }
