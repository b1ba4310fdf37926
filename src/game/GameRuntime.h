#pragma once
#include <string>

namespace engine {
class Runtime;
}

// The game's start-up on a fresh runtime, shared by the window, the headless runner and the tools.
class GameRuntime {
 public:
  // The game's content folder: $KESTRAVA_CONTENT when set, else content/ in the source tree.
  static std::string contentRoot();
  // Registers the game's component types, points the runtime at the player's data directory and sends
  // the game's debug-log lines to the runtime's log.
  static void configure(engine::Runtime& runtime, const std::string& dataDirectory);
  // Clears the process-wide game state bound to a runtime that is about to go, its log included.
  static void shutdown();
  // The scene the game opens on.
  static const char* firstScene() { return "Scenes/Splash"; }
};
