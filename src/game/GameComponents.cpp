/*
 * Gathers the component types of the whole game into one registry by passing it to each
 * subsystem's own registration function in turn. GameRuntime::configure makes this call first, on
 * the registry of the runtime's content library.
 */
#include "game/GameComponents.h"

#include "audio/AudioComponents.h"
#include "combat/CombatComponents.h"
#include "fx/FxComponents.h"
#include "level/LevelComponents.h"
#include "ui/common/CommonUiComponents.h"
#include "ui/level/LevelUiComponents.h"
#include "ui/screens/ScreensComponents.h"

void registerGameComponents(engine::ComponentRegistry& registry) {
  registerLevelComponents(registry);
  registerCombatComponents(registry);
  registerFxComponents(registry);
  registerCameraComponents(registry);
  registerScreensComponents(registry);
  registerLevelUiComponents(registry);
  registerCommonUiComponents(registry);
  registerLevelWidgetComponents(registry);
  registerDialogComponents(registry);
  registerSoundComponents(registry);
}
