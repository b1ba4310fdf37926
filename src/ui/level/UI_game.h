#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

class DefeatScreen;
class FeedbackBox;
class FPSDisplay;
class LevelManager;
class UpgradesPanelHooks;
class VictoryScreen;

// The root of the in-level interface: timer and best time, the close and small retry buttons, the
// end screens, the feedback box, the upgrades panel and its tutorial. The level driver calls
// initGame at the start of every attempt and initGameOver once at its end, attaches its handlers
// to the buttons and writes the timer labels itself. Every reference is set in the scene.
class UI_game : public engine::Component {
 public:
  engine::Ref<engine::Button> retrySmallBtn;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::GameObject> coinReward;
  engine::Ref<FeedbackBox> feedbackText;
  engine::Ref<engine::Text> timer;
  engine::Ref<engine::Text> timerRecord;
  engine::Ref<engine::GameObject> overlay;
  engine::Ref<engine::CanvasGroup> overlayCg;
  engine::Ref<DefeatScreen> defeatScreen;
  engine::Ref<VictoryScreen> victoryScreen;
  engine::Ref<FPSDisplay> fpsDisplay;
  // The upgrades panel's component (an UpgradesPanelHooks); may be absent.
  engine::Ref<engine::Component> upgradesPanel;
  engine::Ref<engine::GameObject> tutorialUpgrade;
  bool tutorialUpgradeActive = false;
  bool isNotifyingUpgrade = false;

  // The playing state: close shown; best time, small retry, coin reward, end screens, overlay,
  // feedback box and upgrades panel hidden; the timer at 00:00.
  void initGame();
  // Fades in the victory (true) or defeat screen over 0.3 s and hides the close button.
  void initGameOver(bool isVictory);
  void showFeedback(const std::string& txt, float duration);
  // Fades cg's alpha to aValue over aTime seconds of scaled time; ends exactly at aValue.
  engine::Routine FadeCanvas(engine::Ref<engine::CanvasGroup> cg, float aValue, float aTime);
  void startTutorialUpgrade();
  // Ends the tutorial if one runs; when `completed` (the player has seen it: bought, or opened the
  // panel) it is recorded in the save and never starts again.
  void endUpgradeTutorial(bool completed);

 private:
  // One pulse of the panel's buy button, again every second while the tutorial runs.
  void notifyUpgrade();
  UpgradesPanelHooks* panel() const;

  engine::Ref<LevelManager> manager;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  int callDelay = 0;
  bool tutorialUpgradePending = false;
  float tutorialUpgradeTimer = 0;
};
