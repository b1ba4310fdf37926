#include "engine/platform/SdlUrlOpener.h"

#include <SDL.h>

namespace engine {

bool SdlUrlOpener::open(const std::string& url) {
  // SDL hands the link to the desktop's opener, which would as readily run a local file.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
  return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace engine
