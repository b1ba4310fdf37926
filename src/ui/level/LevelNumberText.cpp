/*
 * Sets the label once, from the number found in the active scene's path; without a number the
 * prefix is dropped too.
 */
#include "ui/level/LevelNumberText.h"

#include "core/StringUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

void LevelNumberText::start() {
  engine::Text* label = gameObject().getComponent<engine::Text>();
  if (!label) return;
  const std::string number = StringUtil::parseIntFromString(runtime().activeScenePath());
  label->setText(number.empty() ? std::string() : kPrefix + number);
}
