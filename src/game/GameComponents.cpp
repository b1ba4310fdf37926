#include "game/GameComponents.h"

#include "engine/content/ComponentRegistry.h"

void registerLevelComponents(engine::ComponentRegistry& registry);
void registerCombatComponents(engine::ComponentRegistry& registry);
void registerFxComponents(engine::ComponentRegistry& registry);
void registerCameraComponents(engine::ComponentRegistry& registry);
void registerScreensComponents(engine::ComponentRegistry& registry);
void registerLevelUiComponents(engine::ComponentRegistry& registry);
void registerCommonUiComponents(engine::ComponentRegistry& registry);
void registerLevelWidgetComponents(engine::ComponentRegistry& registry);
void registerDialogComponents(engine::ComponentRegistry& registry);
void registerSoundComponents(engine::ComponentRegistry& registry);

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
