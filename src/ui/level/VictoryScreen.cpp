/*
 * Fills the three objective rows and the stars of a finished level, then pops the marks of newly
 * met objectives. setup() takes the star count from GameManager::currentLevelProgress, so that
 * record has to be up to date before the call. It collects the marks in newObjectiveIcons and sets
 * delayActive; update() then runs the wait and starts one zoom per mark.
 */
#include "ui/level/VictoryScreen.h"

#include <algorithm>

#include "core/GAMERULES.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "level/LevelManager.h"
#include "ui/common/TweenCustomObject.h"
#include "core/log.h"
#include "ui/level/LevelStars.h"
#include "ui/level/QuestBox.h"

namespace {
// The pointer to member lets the caller pick which of the box's sprites to show; it is read only
// after the null check.
void fillRow(QuestBox* box, const std::string& wording, std::string QuestBox::*icon) {
  if (!box) return;
  if (box->objectiveText) box->objectiveText->setText(wording);
  if (box->image) box->image->sprite = box->*icon;
}

void showMark(QuestBox* box, bool visible) {
  if (box && box->completeBox) box->completeBox->setActive(visible);
}
}  // namespace

VictoryScreen::VictoryScreen() = default;
VictoryScreen::~VictoryScreen() = default;

void VictoryScreen::init() { manager = runtime().findFirst<LevelManager>(); }

void VictoryScreen::setup(float finishTime, float targetTime1, float targetTime2,
                          const std::vector<int>& newObjectivesCompleted) {
  QuestBox* rows[3] = {box1.get(), box2.get(), box3.get()};
  for (int i = 0; i < 3; ++i)
    if (rows[i]) rows[i]->initCoins(GAMERULES::getCoinRewardLevel(i + 1));
  fillRow(rows[0], "Beat the level", &QuestBox::image_checkmark);
  log::a(targetTime1, targetTime2, finishTime);
  // With target times 60 and 90, this row names 90 and the last row 60.
  fillRow(rows[1], "Finish under " + GAMERULES::formatTimeShort(targetTime2), &QuestBox::image_time);
  fillRow(rows[2], "Finish under " + GAMERULES::formatTimeShort(targetTime1), &QuestBox::image_time);

  const int n = GameManager::currentLevelProgress ? GameManager::currentLevelProgress->numStars : 0;
  showMark(rows[0], true);
  showMark(rows[1], n >= 2);
  showMark(rows[2], n >= 3);
  if (levelStars) levelStars->init(n);

  newObjectiveIcons.clear();
  for (int i = 0; i < 3; ++i) {
    // Looping over the rows, not the list, adds a repeated index once and ignores an index outside
    // 0 to 2.
    const bool isNew = std::find(newObjectivesCompleted.begin(), newObjectivesCompleted.end(), i) !=
                       newObjectivesCompleted.end();
    if (isNew && rows[i] && rows[i]->completeBox) newObjectiveIcons.push_back(rows[i]->completeBox);
  }
  if (!newObjectiveIcons.empty()) {
    delayActive = true;
    delayTimer = 0;
  }
}

void VictoryScreen::update() {
  if (!delayActive) return;
  delayTimer += runtime().time().deltaTime;
  // With frames of 0.25 s the timer reads 0.25, then 0.5, so the marks pop on the second frame.
  if (delayTimer < 0.4f) return;
  delayActive = false;
  zooms_.clear();
  for (auto& mark : newObjectiveIcons) {
    if (!mark) continue;
    mark->setActive(true);
    zooms_.push_back(std::make_unique<TweenCustomObject>());
    zooms_.back()->Zoom(mark.get(), 0.2f, 1.125f, 0.4f);
  }
}
