/*
 * Edits the player's name and the public-results flag in GameManager's player data and saves after
 * each change. init() shows the stored values and connects the handlers; from then on control
 * arrives through them and through update(), which polls Escape. resetName links the two:
 * saveName() sets it when an edit ends, and update() clears it when the next one begins.
 */
#include "ui/screens/ProfileBox.h"

#include <cstddef>

#include "core/GameManager.h"
#include "core/StringUtil.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "ui/common/EscapeKey.h"

namespace {
// Needs playerData to be loaded before the box opens.
ProfileData& profile() { return GameManager::playerData->profileData; }
}  // namespace

void ProfileBox::init(engine::GameObject* _hiddenUI) {
  hiddenUI = _hiddenUI;
  if (hiddenUI) hiddenUI->setActive(false);
  engine::Ref<ProfileBox> self = this;
  if (closeBtn)
    closeBtn->onClick.add([self] {
      if (self) self->exit();
    });
  if (leaderboardBtn) {
    // Shown before it is connected, so opening the box saves nothing.
    leaderboardBtn->setIsOn(profile().publicResults);
    leaderboardBtn->onValueChanged.add([self](bool) {
      if (self) self->toggleLeader();
    });
  }
  if (nameField) {
    nameField->setText(capitals(profile().playerName.value_or("")));
    nameField->onEndEdit.add([self](const std::string&) {
      if (self) self->saveName();
    });
  }
}

void ProfileBox::update() {
  // Clearing resetName makes this happen once per edit; otherwise every frame with focus would
  // wipe what was just typed.
  if (nameField && nameField->isFocused() && resetName) {
    nameField->setText("");
    resetName = false;
  }
  // Escape first ends a running edit (keeping what was typed), then closes the box.
  if (runtime().system<EscapeKey>().consume()) {
    if (nameField) nameField->deactivate();
    exit();
  }
}

void ProfileBox::saveName() {
  if (!nameField) return;
  const std::string candidate = capitals(nameField->text());
  if (!candidate.empty()) profile().playerName = candidate;
  nameField->setText(profile().playerName.value_or(""));
  GameManager::Save();
  resetName = true;
}

std::string ProfileBox::capitals(const std::string& name) const {
  // Within the field's limit: a ß that "SS" would take past it stays ß.
  const int limit = nameField ? nameField->characterLimit : 0;
  // A negative limit cast to size_t would become a huge number, so it is passed as 0, as is a
  // missing field.
  return StringUtil::toUpper(name, limit > 0 ? static_cast<std::size_t>(limit) : 0);
}

void ProfileBox::toggleLeader() {
  profile().publicResults = leaderboardBtn && leaderboardBtn->isOn;
  GameManager::Save();
}

void ProfileBox::focusName() {
  if (nameField) nameField->setText("");
}

void ProfileBox::exit() {
  if (closed_) return;
  closed_ = true;
  GameManager::Save();
  if (hiddenUI) hiddenUI->setActive(true);
  runtime().destroy(&gameObject());
}
