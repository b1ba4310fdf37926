/*
 * Ties the game's types and data directory to an engine runtime, and clears the global game state
 * afterwards.
 */
#include "app/GameSession.h"

#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"

void configureGameRuntime(engine::Runtime& runtime, const std::string& dataDirectory) {
  // Content files name component types, so they are registered before a scene loads.
  registerGameComponents(runtime.content().registry());
  runtime.setDataDirectory(dataDirectory);
  // Scripted runs must replay exactly.
  runtime.random().reseed(1);
}

void shutdownGameRuntime(engine::Runtime& runtime) {
  (void)runtime;
  GameManager::shutdown();
}

const char* firstScene() { return "Scenes/Levels/L_1"; }
