#include "engine/content/ComponentRegistry.h"

namespace engine {

// Component types of this subsystem that content files may name.
void registerAudioComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace engine
