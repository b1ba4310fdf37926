// The page's content in two parts: the first level's files come with the game, the rest (music,
// the other levels, the menus) is fetched once it runs (web/pre.js). The page sets
// KESTRAVA_CONTENT_ARRIVING=1 for such a start and calls kestrava_content_arrived once the rest is
// in the content folder.
#include "app/PageContent.h"

#include <emscripten/emscripten.h>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"

namespace {
engine::Runtime* attached = nullptr;
}  // namespace

void PageContent::attach(engine::Runtime& runtime) { attached = &runtime; }

// Returns 1 once the game has been told, 0 before it has a runtime to tell (the page asks again).
extern "C" EMSCRIPTEN_KEEPALIVE int kestrava_content_arrived() {
  if (!attached) return 0;
  attached->content().contentArrived();
  return 1;
}
