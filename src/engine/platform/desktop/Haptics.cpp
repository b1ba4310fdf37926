#include "engine/platform/Haptics.h"

namespace engine {

// A desktop has no motor to run.
void Haptics::pulse(int) {}

}  // namespace engine
