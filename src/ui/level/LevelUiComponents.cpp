/*
 * Makes the component types of a level's screens, labels and boxes known to a registry, so that
 * content files can name them and set their fields. Each entry ties a type name to a list of
 * strings, each with a pointer to the member it stands for. The strings repeat the C++ member
 * names, but nothing ties the two together: renaming a member leaves its string as it was, and
 * content goes by the string. A member left out of its list still compiles and keeps the value its
 * class gives it until code sets it.
 */
#include "ui/level/LevelUiComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/level/CoinPanel.h"
#include "ui/level/CoinText.h"
#include "ui/level/LevelNumberText.h"
#include "ui/level/DefeatScreen.h"
#include "ui/level/FPSDisplay.h"
#include "ui/level/FeedbackBox.h"
#include "ui/level/LevelStar.h"
#include "ui/level/LevelStars.h"
#include "ui/level/QuestBox.h"
#include "ui/level/UI_game.h"
#include "ui/level/VictoryScreen.h"

using engine::field;

// Component types of the in-level interface that content files may name.
void registerLevelUiComponents(engine::ComponentRegistry& registry) {
  registry.add<UI_game>("UI_game", {
      field("retrySmallBtn", &UI_game::retrySmallBtn),
      field("closeBtn", &UI_game::closeBtn),
      field("coinReward", &UI_game::coinReward),
      field("feedbackText", &UI_game::feedbackText),
      field("timer", &UI_game::timer),
      field("timerRecord", &UI_game::timerRecord),
      field("overlay", &UI_game::overlay),
      field("overlayCg", &UI_game::overlayCg),
      field("defeatScreen", &UI_game::defeatScreen),
      field("victoryScreen", &UI_game::victoryScreen),
      field("fpsDisplay", &UI_game::fpsDisplay),
      field("upgradesPanel", &UI_game::upgradesPanel),
      field("tutorialUpgrade", &UI_game::tutorialUpgrade),
      field("tutorialUpgradeActive", &UI_game::tutorialUpgradeActive),
      field("isNotifyingUpgrade", &UI_game::isNotifyingUpgrade),
  });
  // This label and the level number below have no fields to set: each finds the Text on its own
  // object when it writes, so the component must sit on the same object as its label.
  registry.add<CoinText>("CoinText");
  registry.add<LevelNumberText>("LevelNumberText");
  registry.add<CoinPanel>("CoinPanel", {field("coinText", &CoinPanel::coinText)});
  // A showFps value set by content lasts only until the first lateUpdate(), which turns it false.
  // The sample list and its limits are private and stay out of the entry.
  registry.add<FPSDisplay>("FPSDisplay", {
      field("isStoringFps", &FPSDisplay::isStoringFps),
      field("showFps", &FPSDisplay::showFps),
  });
  registry.add<VictoryScreen>("VictoryScreen", {
      field("box1", &VictoryScreen::box1),
      field("box2", &VictoryScreen::box2),
      field("box3", &VictoryScreen::box3),
      field("secretsObject", &VictoryScreen::secretsObject),
      field("retryBtn", &VictoryScreen::retryBtn),
      field("levelSelectBtn", &VictoryScreen::levelSelectBtn),
      field("nextBtn", &VictoryScreen::nextBtn),
      field("levelStars", &VictoryScreen::levelStars),
  });
  registry.add<QuestBox>("QuestBox", {
      field("completeBox", &QuestBox::completeBox),
      field("objectiveText", &QuestBox::objectiveText),
      field("image", &QuestBox::image),
      field("image_hostages", &QuestBox::image_hostages),
      field("image_targets", &QuestBox::image_targets),
      field("image_checkmark", &QuestBox::image_checkmark),
      field("image_hp", &QuestBox::image_hp),
      field("image_time", &QuestBox::image_time),
      field("image_skull", &QuestBox::image_skull),
      field("coinRewardText", &QuestBox::coinRewardText),
      field("coinRewardTextShadow", &QuestBox::coinRewardTextShadow),
  });
  // Elements of both variants are bound together, whichever one a scene uses; setup() later picks
  // which of them show.
  registry.add<DefeatScreen>("DefeatScreen", {
      field("retryBtn", &DefeatScreen::retryBtn),
      field("levelSelectBtn", &DefeatScreen::levelSelectBtn),
      field("highscoresBtn", &DefeatScreen::highscoresBtn),
      field("menuBtn", &DefeatScreen::menuBtn),
      field("arcadeText", &DefeatScreen::arcadeText),
      field("arcadeRecordText", &DefeatScreen::arcadeRecordText),
      field("levelsText", &DefeatScreen::levelsText),
  });
  // The stars are bound as game objects, not as LevelStar components, so content links each star's
  // object.
  registry.add<LevelStars>("LevelStars", {
      field("star1", &LevelStars::star1),
      field("star2", &LevelStars::star2),
      field("star3", &LevelStars::star3),
  });
  // isActive is bound as a plain flag: a value from content sets the member and does not call
  // setActive(). starGlow may stay unset.
  registry.add<LevelStar>("LevelStar", {
      field("starDefault", &LevelStar::starDefault),
      field("starGlow", &LevelStar::starGlow),
      field("isActive", &LevelStar::isActive),
  });
  // Only the two references come from content; the message and its duration are passed to show(),
  // and the timer state is private.
  registry.add<FeedbackBox>("FeedbackBox", {field("text", &FeedbackBox::text), field("cg", &FeedbackBox::cg)});
}
