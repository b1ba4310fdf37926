#include "engine/platform/Haptics.h"

#include <emscripten/emscripten.h>

namespace engine {

// Browsers without vibration (and pages not yet touched, where browsers refuse it) do nothing.
void Haptics::pulse(int milliseconds) {
  EM_ASM({
    if (typeof navigator !== "undefined" && navigator.vibrate) navigator.vibrate($0);
  }, milliseconds);
}

}  // namespace engine
