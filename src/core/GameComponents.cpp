/*
 * Registers the game's components with the engine's registry by passing the one registry reference
 * through five area functions in turn: level, combat, effects, camera and sound.
 */
#include "core/GameComponents.h"

#include "engine/content/ComponentRegistry.h"

// These five are declared here, not in a header, so a definition with another signature fails only
// at link time.
void registerLevelComponents(engine::ComponentRegistry& registry);
void registerCombatComponents(engine::ComponentRegistry& registry);
void registerFxComponents(engine::ComponentRegistry& registry);
void registerCameraComponents(engine::ComponentRegistry& registry);
void registerSoundComponents(engine::ComponentRegistry& registry);

void registerGameComponents(engine::ComponentRegistry& registry) {
  registerLevelComponents(registry);
  registerCombatComponents(registry);
  registerFxComponents(registry);
  registerCameraComponents(registry);
  registerSoundComponents(registry);
}
