#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class LevelManager;
class LevelStars;
class QuestBox;
class TweenCustomObject;

// The victory screen: the level's three objectives with their coin rewards and marks, the stars,
// retry, level select and next (the level driver attaches those). 0.4 s after setup the marks of
// the objectives met for the first time pop.
class VictoryScreen : public engine::Component {
 public:
  engine::Ref<QuestBox> box1;  // beat the level
  engine::Ref<QuestBox> box2;  // the two-star time
  engine::Ref<QuestBox> box3;  // the three-star time
  engine::Ref<engine::GameObject> secretsObject;
  engine::Ref<engine::Button> retryBtn;
  engine::Ref<engine::Button> levelSelectBtn;
  engine::Ref<engine::Button> nextBtn;
  engine::Ref<LevelStars> levelStars;
  engine::Ref<LevelManager> manager;

  VictoryScreen();
  ~VictoryScreen() override;

  void init();
  // targetTime1 is the three-star time, targetTime2 the two-star time (seconds); the list holds the
  // indices (0, 1, 2) of the objectives met for the first time in this run.
  void setup(float finishTime, float targetTime1, float targetTime2, const std::vector<int>& newObjectivesCompleted);

  void update() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> newObjectiveIcons;
  float delayTimer = 0;
  bool delayActive = false;
  // One zoom per popped mark, kept while its pulse runs.
  std::vector<std::unique_ptr<TweenCustomObject>> zooms_;
};
