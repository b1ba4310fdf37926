/*
 * Switches the defeat screen between its arcade and level variants by activating one set of
 * elements and deactivating the other; unset references are skipped.
 */
#include "ui/level/DefeatScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
template <class T>
void show(const engine::Ref<T>& part, bool visible) {
  if (part) part->gameObject().setActive(visible);
}
}  // namespace

void DefeatScreen::setup(bool isArcade) {
  show(highscoresBtn, isArcade);
  show(arcadeText, isArcade);
  show(arcadeRecordText, isArcade);
  show(levelSelectBtn, !isArcade);
  show(levelsText, !isArcade);
}
