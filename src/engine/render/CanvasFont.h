#pragma once
#include <string>

namespace engine {

// The font a renderer draws the canvases' texts with: a resource of the content (a ".ttf" file),
// else a font file of the system. The game chooses it.
struct CanvasFont {
  std::string resource;      // e.g. "Fonts/Sans"; empty: the content is not asked
  std::string fallbackFile;  // absolute path, used when the content has no such resource
};

}  // namespace engine
