#include "engine/platform/DurableStorage.h"

#include <emscripten/emscripten.h>

namespace engine {

// The page's start-up script mounts IndexedDB over the data folder and defines the copy (see
// web/pre.js); without it (a page of another shell) there is nothing to copy to.
void DurableStorage::flushDirectory(const std::string&) {
  EM_ASM({
    if (Module["kestravaPersist"]) Module["kestravaPersist"]();
  });
}

}  // namespace engine
