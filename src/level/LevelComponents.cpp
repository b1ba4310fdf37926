#include "engine/content/ComponentRegistry.h"

// Component types of this subsystem that content files may name.
void registerLevelComponents(engine::ComponentRegistry& registry) { (void)registry; }
