#include "engine/platform/DurableStorage.h"

#include <emscripten/emscripten.h>

namespace engine {

// The page's start-up script mounts IndexedDB over the data folder and defines the copy as
// Module["persistDataDirectory"]; on a page without it there is nothing to copy to.
void DurableStorage::flushDirectory(const std::string&) {
  EM_ASM({
    if (Module["persistDataDirectory"]) Module["persistDataDirectory"]();
  });
}

}  // namespace engine
