#include "engine/platform/sdl/PreferenceFolder.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

namespace {

bool setAndNonEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

std::string PreferenceFolder::path(const std::string& application, std::string& error) {
  // SDL takes a set XDG_DATA_HOME or HOME as it is, even when empty (the folder would then hang
  // off "/"); the base-directory rules say an empty XDG_DATA_HOME means the default.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) ::unsetenv("XDG_DATA_HOME");
  if (!setAndNonEmpty("XDG_DATA_HOME") && !setAndNonEmpty("HOME")) {
    error = "neither XDG_DATA_HOME nor HOME is set";
    return {};
  }
  // SDL_GetPrefPath needs no video subsystem; it creates the folder itself.
  char* pref = SDL_GetPrefPath("", application.c_str());
  if (!pref) {
    error = SDL_GetError();
    return {};
  }
  std::string dir = pref;
  SDL_free(pref);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace engine
