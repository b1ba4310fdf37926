/*
 * Settles which folder holds the player's files and makes sure it exists before its path is
 * returned.
 */
#include "app/DataDirectory.h"

#include <filesystem>

#include "core/GameIdentity.h"
#include "engine/platform/sdl/PreferenceFolder.h"

std::string prepareDataDirectory(const std::string& requested, std::string& error) {
  std::string dir = requested;
  if (dir.empty()) {
    dir = engine::PreferenceFolder::path(GameIdentity::kName, error);
    if (dir.empty()) {
      error = "no preference folder (" + error + "); name one with --data-dir DIR";
      return {};
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // This test decides, not create_directories: an existing folder passes, a plain file of that
  // name fails.
  if (!std::filesystem::is_directory(dir, ec)) {
    error = "cannot create the data directory " + dir;
    return {};
  }
  return dir;
}
