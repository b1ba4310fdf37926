#pragma once
#include <string>

namespace engine {
class Runtime;
}

// The game's start-up on a fresh runtime: its component types, the data directory, the screen, a
// fixed random seed for headless runs; and the scene the game opens on.
void configureGameRuntime(engine::Runtime& runtime, const std::string& dataDirectory);
// Clears the process-wide game state bound to this runtime.
void shutdownGameRuntime(engine::Runtime& runtime);
const char* firstScene();
