/*
 * Fills a registry with the engine's built-in component types by passing the same registry to one
 * registration function per subsystem, which lets content files name those types in their
 * "components" lists.
 */
#include "engine/content/ContentLibrary.h"

namespace engine {

void registerPhysicsComponents(ComponentRegistry& registry);
void registerRenderComponents(ComponentRegistry& registry);
void registerAudioComponents(ComponentRegistry& registry);
void registerUiComponents(ComponentRegistry& registry);

// The engine's component types, one table per subsystem.
void registerEngineComponents(ComponentRegistry& registry) {
  registerPhysicsComponents(registry);
  registerRenderComponents(registry);
  registerAudioComponents(registry);
  registerUiComponents(registry);
}

}  // namespace engine
