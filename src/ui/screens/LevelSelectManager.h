#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class LevelButton;
class LoadingScreen;

// The level select: one button per level of the table ("LevelButton1" ... "LevelButtonN") in a
// scrolled grid of three per row. On opening it chooses the level after the last one completed and
// scrolls the grid to it; the play button starts the chosen level behind a loading cover, one frame
// later at the earliest. Options and profile open over it; Escape goes to the menu.
class LevelSelectManager : public engine::Component {
 public:
  static constexpr const char* kButtonPrefix = "LevelButton";
  static constexpr const char* kLevelScenePrefix = "Scenes/Levels/L_";
  static constexpr const char* kMenuScene = "ArcadeSelect";
  static constexpr const char* kLoadingTemplate = "prefabs/UI/LoadingScreen";
  static constexpr float kRowStep = 300;  // reference units between rows of the grid
  static constexpr float kStartDelay = 0.1f;

  engine::Ref<engine::GameObject> menuArea;
  int currentAreaID = 1;
  std::string currentLevelID;  // carried
  engine::Ref<LevelButton> currentLevelButton;
  engine::Ref<engine::Button> playButton;
  engine::Ref<engine::Button> optionsButton;
  engine::Ref<engine::Button> menuButton;      // showMenu; optional
  engine::Ref<engine::Button> nextAreaButton;  // nextArea; optional
  engine::Ref<engine::Button> prevAreaButton;  // prevArea; optional
  engine::Ref<engine::Text> headerText;  // carried
  engine::Ref<LoadingScreen> loadingScreen;
  engine::Ref<engine::RectTransform> scrollingTransform;
  bool mouseEnabled = true;  // carried

  void refreshArea(bool animate);
  void levelSelected(LevelButton* btn);
  void gotoLevel();
  // Loads the scene of GameManager.levelIndex; a level this build does not have brings the
  // screen back instead.
  void levelDelayed();
  void showOptions();
  void showProfile();
  void showMenu();
  void nextArea();
  void prevArea();
  bool pending() const { return levelPending; }
  // The options screen or the profile box is open over the screen.
  bool overlayOpen() const;

  void awake() override;
  void start() override;
  void update() override;

 private:
  std::vector<engine::Ref<LevelButton>> allButtons;
  float delayTimer = 0;
  bool levelPending = false;
  std::vector<std::string> thumbnails;  // carried
  engine::Ref<engine::GameObject> startCover_;
};
