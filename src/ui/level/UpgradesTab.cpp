/*
 * Gives a tab's two looks their sprites in start, and lets init show exactly one of the looks.
 */
#include "ui/level/UpgradesTab.h"

#include <utility>

#include "engine/ui/UiImage.h"

void UpgradesTab::start() {
  // The selected and the unselected icon of the tab's line.
  const std::pair<const std::string*, const std::string*> icons[] = {
      {&fireActive, &fireDefault}, {&damageActive, &damageDefault}, {&turretActive, &turretDefault},
      {&coinsActive, &coinsDefault}};
  // The value indexes the table, so its rows must keep the enum's numeric order: 2 picks the
  // turret pair.
  const int line = static_cast<int>(itemType);
  if (line < 0 || line > 3) return;
  const auto [active, inactive] = icons[line];
  if (iconImageActive) iconImageActive->sprite = *active;
  if (iconImageDefault) iconImageDefault->sprite = *inactive;
}

void UpgradesTab::init(bool isActive) {
  if (gameObjectActive) gameObjectActive->setActive(isActive);
  if (gameObjectDefault) gameObjectDefault->setActive(!isActive);
}
