#pragma once
#include <string>

namespace engine {

// The user's folder for an application's own files, from SDL: on Linux
// $XDG_DATA_HOME/<app>, else $HOME/.local/share/<app>; in the browser /libsdl/<app>. An empty
// variable counts as unset, so an empty HOME never puts the files under the root folder.
class PreferenceFolder {
 public:
  // The folder, created when missing, without a trailing slash; empty (and `error` set to one
  // line) when the environment names none or it cannot be made.
  static std::string path(const std::string& application, std::string& error);
};

}  // namespace engine
