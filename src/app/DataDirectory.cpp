/*
 * Settles on one folder path and makes sure a directory is there before handing it back.
 */
#include "app/DataDirectory.h"

#include <SDL.h>

#include <filesystem>

std::string prepareDataDirectory(const std::string& requested, std::string& error) {
  std::string dir = requested;
  if (dir.empty()) {
    // SDL_GetPrefPath needs no video subsystem; it creates the folder itself.
    char* pref = SDL_GetPrefPath("", "Kestrava");
    if (!pref) {
      error = std::string("no preference folder: ") + SDL_GetError();
      return {};
    }
    dir = pref;
    SDL_free(pref);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Judges by what exists now, not by the result of create_directories: a folder that was already
  // there passes, while a plain file at that path fails.
  if (!std::filesystem::is_directory(dir, ec)) {
    error = "cannot create the data directory " + dir;
    return {};
  }
  return dir;
}
