#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class HighscoresScreen;
class UI_menu;

// The main menu: the campaign (level select), the characters scene, the profile box and the
// privacy policy, which opens in the system's browser. Escape closes the profile box when it is open
// and does nothing otherwise: the menu is the root of the screens.
class MenuScreen : public engine::Component {
 public:
  static constexpr const char* kLevelSelectScene = "LevelSelect";
  static constexpr const char* kCharactersScene = "CharacterSelect";
  static constexpr const char* kLoadingTemplate = "prefabs/UI/LoadingScreen";

  engine::Ref<engine::GameObject> UI;
  engine::Ref<::UI_menu> UI_menu;

  // The privacy-policy page of this build (a build setting).
  static std::string privacyPolicyLink();

  void playCampaign();
  void showCharacters();
  void showProfile();
  void showPrivacy();
  void showHighscores() {}
  void checkAds() {}

  void start() override;

 private:
  engine::Ref<HighscoresScreen> highscoresScreen;  // carried
};
