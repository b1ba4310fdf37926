/*
 * Shows one of four result lists at a time in a fixed set of row objects. init collects the rows
 * and wires the buttons, initLists stores the results, and the next update opens the all-time
 * list. From then on a tab press goes through showList, which copies the chosen list and has
 * refreshList redraw the tabs, cover and rows.
 */
#include "ui/screens/HighscoresScreen.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "level/LevelManager.h"
#include "ui/screens/HighscoresUserItem.h"

void HighscoresScreen::init(engine::GameObject* _targetUI) {
  targetUI = _targetUI;
  if (targetUI) targetUI->setActive(false);
  manager = runtime().findFirst<LevelManager>();
  userObjects.clear();
  for (HighscoresUserItem* row : runtime().findAll<HighscoresUserItem>(true)) userObjects.emplace_back(&row->gameObject());
  if (topText) topText->setText("LEADERBOARD");
  // The handlers hold a Ref and test it, so a press after the screen is gone does nothing.
  engine::Ref<HighscoresScreen> self = this;
  if (exitBtn)
    exitBtn->onClick.add([self] {
      if (self) self->exit();
    });
  for (ListTypes type : {ListTypes::ALL, ListTypes::MONTH, ListTypes::WEEK, ListTypes::DAY})
    if (engine::Button* tab = tabFor(type))
      tab->onClick.add([self, type] {
        if (self) self->showList(type);
      });
  if (loadingScreen) loadingScreen->setActive(true);
  currentListType = ListTypes::ALL;
  // Both flags start over, so update waits for initLists again.
  hasLoaded = hasSetup = false;
  redrawTabs();
}

void HighscoresScreen::initLists(std::vector<HighscoresUser> all, std::vector<HighscoresUser> month,
                                 std::vector<HighscoresUser> week, std::vector<HighscoresUser> day) {
  resultsAll = std::move(all);
  resultsMonth = std::move(month);
  resultsWeek = std::move(week);
  resultsDay = std::move(day);
  // Drawing is left to update, so the lists may be handed over without touching any widget here.
  hasLoaded = true;
}

void HighscoresScreen::update() {
  if (!hasLoaded || hasSetup) return;
  // Set before showing, so the automatic switch to the all-time list happens once and does not
  // override a later tab choice.
  hasSetup = true;
  if (timeButtons) timeButtons->setActive(true);
  showList(ListTypes::ALL);
}

void HighscoresScreen::showList(ListTypes type) {
  currentListType = type;
  switch (type) {
    case ListTypes::ALL: currentList = resultsAll; break;
    case ListTypes::MONTH: currentList = resultsMonth; break;
    case ListTypes::WEEK: currentList = resultsWeek; break;
    case ListTypes::DAY: currentList = resultsDay; break;
  }
  refreshList();
}

// The current tab tinted, the others white, and every row's texts emptied.
void HighscoresScreen::redrawTabs() {
  for (ListTypes type : {ListTypes::ALL, ListTypes::MONTH, ListTypes::WEEK, ListTypes::DAY})
    if (engine::Button* tab = tabFor(type))
      if (auto* image = tab->gameObject().getComponent<engine::UiImage>())
        image->color = type == currentListType ? kCurrentTabTint : kTabTint;
  for (HighscoresUserItem* row : rows()) {
    if (row->nameText) row->nameText->setText("");
    if (row->resultText) row->resultText->setText("");
  }
}

std::vector<HighscoresUserItem*> HighscoresScreen::rows() const {
  std::vector<HighscoresUserItem*> out;
  // Rows are kept as references to their objects, so any that no longer exist are left out.
  for (const auto& o : userObjects)
    if (o)
      if (auto* row = o->getComponent<HighscoresUserItem>()) out.push_back(row);
  return out;
}

void HighscoresScreen::refreshList() {
  // Must come before the reset calls: it empties resultText, which reset then copies into the
  // shadow. The other way round, a row without an entry would keep the shadow of its old result.
  redrawTabs();
  const std::vector<HighscoresUserItem*> shown = rows();
  if (loadingScreen) {
    // An empty list reuses the waiting cover as its message.
    if (currentList.empty()) {
      if (auto* label = loadingScreen->getComponentInChildren<engine::Text>(true)) label->setText("NO RESULTS");
      loadingScreen->setActive(true);
    } else {
      loadingScreen->setActive(false);
    }
  }
  for (HighscoresUserItem* row : shown) row->reset();
  for (size_t i = 0; i < currentList.size(); ++i) {
    // Rows are matched by name, not by the order in which they were found: entry 0 goes to
    // "HighscoresUserItem1".
    const std::string name = "HighscoresUserItem" + std::to_string(i + 1);
    HighscoresUserItem* target = nullptr;
    for (HighscoresUserItem* row : shown)
      if (!target && row->gameObject().name() == name) target = row;
    // More entries than rows: the rest cannot be shown (and are not, rather than failing).
    if (target) target->init(currentList[i]);
  }
}

void HighscoresScreen::exit() {
  // Brings back the interface that init hid; below, the time scale is set to 1 whatever it was
  // before.
  if (targetUI) targetUI->setActive(true);
  runtime().destroy(&gameObject());
  runtime().time().timeScale = 1;
}

engine::Button* HighscoresScreen::tabFor(ListTypes type) const {
  switch (type) {
    case ListTypes::ALL: return allBtn.get();
    case ListTypes::MONTH: return monthBtn.get();
    case ListTypes::WEEK: return weekBtn.get();
    case ListTypes::DAY: return dayBtn.get();
  }
  return nullptr;
}
