#include "core/GameComponents.h"

#include "engine/content/ComponentRegistry.h"

void registerGameComponents(engine::ComponentRegistry& registry) { (void)registry; }
