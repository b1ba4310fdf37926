/*
 * Makes the menu, settings, profile, leaderboard and loading screens available to content by name,
 * with the members content may fill. The screens' headers only forward-declare the engine types
 * they refer to, and the full definitions are included here. Private members cannot be listed,
 * because the function is no friend of these classes; public ones that are left out, such as
 * result lists and chosen levels, get their values from the screens' own methods. A new member
 * that content should set needs an entry here.
 */
#include "ui/screens/ScreensComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "ui/level/LevelStars.h"
#include "ui/screens/Checkbox.h"
#include "ui/screens/HighscoresScreen.h"
#include "ui/screens/HighscoresUserItem.h"
#include "ui/screens/LevelButton.h"
#include "ui/screens/LevelSelectManager.h"
#include "ui/screens/LoadingScreen.h"
#include "ui/screens/MenuScreen.h"
#include "ui/screens/NameChange.h"
#include "ui/screens/OptionsScreen.h"
#include "ui/screens/ProfileBox.h"
#include "ui/screens/SceneLink.h"
#include "ui/screens/SplashScreen.h"
#include "ui/screens/UI_menu.h"

using engine::field;

// Component types of the navigation and player screens that content files may name. Fields filled
// at run time are not content.
void registerScreensComponents(engine::ComponentRegistry& registry) {
  // The length of screenImages matters beyond this one cover: init() takes it as the count at
  // which the saved picture counter wraps. With three pictures, a stored 3 goes back to 0 and the
  // first picture shows.
  registry.add<LoadingScreen>("LoadingScreen", {
      field("loadingText", &LoadingScreen::loadingText),
      field("bgImage", &LoadingScreen::bgImage),
      field("closeBtn", &LoadingScreen::closeBtn),
      field("screenImages", &LoadingScreen::screenImages),
      field("hintTextArea", &LoadingScreen::hintTextArea),
  });
  registry.add<SplashScreen>("SplashScreen", {field("loadingScreen", &SplashScreen::loadingScreen)});
  // The level buttons have no entry, as they go by their object names, "LevelButton1" and up.
  // currentAreaID and the current level are left out too, being state of the running screen.
  registry.add<LevelSelectManager>("LevelSelectManager", {
      field("menuArea", &LevelSelectManager::menuArea),
      field("playButton", &LevelSelectManager::playButton),
      field("optionsButton", &LevelSelectManager::optionsButton),
      field("menuButton", &LevelSelectManager::menuButton),
      field("nextAreaButton", &LevelSelectManager::nextAreaButton),
      field("prevAreaButton", &LevelSelectManager::prevAreaButton),
      field("headerText", &LevelSelectManager::headerText),
      field("loadingScreen", &LevelSelectManager::loadingScreen),
      field("scrollingTransform", &LevelSelectManager::scrollingTransform),
      field("mouseEnabled", &LevelSelectManager::mouseEnabled),
  });
  // Only the button's parts are listed. Its index, area, level data and progress come through
  // init(), so one template can serve every level.
  registry.add<LevelButton>("LevelButton", {
      field("isInteractable", &LevelButton::isInteractable),
      field("bgImage", &LevelButton::bgImage),
      field("panel", &LevelButton::panel),
      field("lockIcon", &LevelButton::lockIcon),
      field("levelText", &LevelButton::levelText),
      field("levelStars", &LevelButton::levelStars),
      field("btnToggle", &LevelButton::btnToggle),
  });
  registry.add<UI_menu>("UI_menu", {
      field("campaignBtn", &UI_menu::campaignBtn),
      field("charactersBtn", &UI_menu::charactersBtn),
      field("profileBtn", &UI_menu::profileBtn),
      field("privacyBtn", &UI_menu::privacyBtn),
  });
  // Inside MenuScreen the name UI_menu means the member, not the class registered above; the
  // pointer here therefore links the menu's Ref to such a component.
  registry.add<MenuScreen>("MenuScreen", {field("UI", &MenuScreen::UI), field("UI_menu", &MenuScreen::UI_menu)});
  registry.add<OptionsScreen>("OptionsScreen", {
      field("closeBtn", &OptionsScreen::closeBtn),
      field("soundToggle", &OptionsScreen::soundToggle),
      field("musicToggle", &OptionsScreen::musicToggle),
      field("notificationsToggle", &OptionsScreen::notificationsToggle),
      field("vibrationToggle", &OptionsScreen::vibrationToggle),
  });
  // The target scene is content, so one class can lead back to different places without new code.
  registry.add<SceneLink>("SceneLink", {field("button", &SceneLink::button), field("scene", &SceneLink::scene)});
  registry.add<Checkbox>("Checkbox", {field("checkmark", &Checkbox::checkmark), field("isChecked", &Checkbox::isChecked)});
  registry.add<ProfileBox>("ProfileBox", {
      field("closeBtn", &ProfileBox::closeBtn),
      field("leaderboardBtn", &ProfileBox::leaderboardBtn),
      field("nameField", &ProfileBox::nameField),
      field("mouseEnabled", &ProfileBox::mouseEnabled),
  });
  // Has no fields to fill: it looks up the profile box in the scene when an edit starts.
  registry.add<NameChange>("NameChange");
  // The four result lists are absent because they arrive later through initLists().
  registry.add<HighscoresScreen>("HighscoresScreen", {
      field("exitBtn", &HighscoresScreen::exitBtn),
      field("allBtn", &HighscoresScreen::allBtn),
      field("monthBtn", &HighscoresScreen::monthBtn),
      field("weekBtn", &HighscoresScreen::weekBtn),
      field("dayBtn", &HighscoresScreen::dayBtn),
      field("topText", &HighscoresScreen::topText),
      field("loadingScreen", &HighscoresScreen::loadingScreen),
      field("timeButtons", &HighscoresScreen::timeButtons),
      field("userItems", &HighscoresScreen::userItems),
  });
  // userItem is left out, since init() fills the row from an entry; content links just the labels
  // and their shadows.
  registry.add<HighscoresUserItem>("HighscoresUserItem", {
      field("nameText", &HighscoresUserItem::nameText),
      field("resultText", &HighscoresUserItem::resultText),
      field("nameTextShadow", &HighscoresUserItem::nameTextShadow),
      field("resultTextShadow", &HighscoresUserItem::resultTextShadow),
  });
}
