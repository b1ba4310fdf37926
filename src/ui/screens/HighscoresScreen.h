#pragma once
#include <vector>

#include "core/HighscoresUser.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/screens/ListTypes.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class HighscoresUserItem;
class LevelManager;

// The leaderboard: ranked lists in four time spans, handed in by a provider (init, then initLists
// or showError), one row object "HighscoresUserItem<n>" per entry (n from 1) and the player's own row
// in the player colour. The lists must not hold more entries than the screen has rows.
class HighscoresScreen : public engine::Component {
 public:
  static constexpr engine::Color kTabTint{1, 1, 1, 1};
  static constexpr engine::Color kCurrentTabTint{0.5f, 1.0f, 0.75f, 1.0f};

  engine::Ref<engine::Button> exitBtn;
  engine::Ref<engine::Button> allBtn;
  engine::Ref<engine::Button> monthBtn;
  engine::Ref<engine::Button> weekBtn;
  engine::Ref<engine::Button> dayBtn;
  engine::Ref<engine::Text> topText;
  engine::Ref<engine::GameObject> loadingScreen;  // the waiting cover; its first label says "NO RESULTS"
  engine::Ref<engine::GameObject> timeButtons;    // holds the tabs, shown once the lists arrived
  engine::Ref<engine::GameObject> userItems;      // carried
  std::vector<HighscoresUser> resultsAll;
  std::vector<HighscoresUser> resultsMonth;
  std::vector<HighscoresUser> resultsWeek;
  std::vector<HighscoresUser> resultsDay;

  // Opens the screen waiting for its lists; hides `_targetUI` until it closes.
  void init(engine::GameObject* _targetUI);
  // The four lists, each in rank order; shown from the next frame.
  void initLists(std::vector<HighscoresUser> all, std::vector<HighscoresUser> month, std::vector<HighscoresUser> week,
                 std::vector<HighscoresUser> day);
  void showError() { hasLoaded = false; }
  void showList(ListTypes type);
  void refreshList();
  void exit();
  ListTypes currentType() const { return currentListType; }

  void update() override;

 private:
  engine::Button* tabFor(ListTypes type) const;
  void redrawTabs();
  std::vector<HighscoresUserItem*> rows() const;

  ListTypes currentListType = ListTypes::ALL;
  std::vector<HighscoresUser> currentList;
  std::vector<engine::Ref<engine::GameObject>> userObjects;
  bool hasLoaded = false;
  bool hasSetup = false;
  engine::Ref<engine::GameObject> targetUI;
  engine::Ref<LevelManager> manager;  // carried
};
