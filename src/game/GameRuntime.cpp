#include "game/GameRuntime.h"

#include <cstdlib>

#include "game/GameComponents.h"
#include "core/GameManager.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "core/log.h"

std::string GameRuntime::contentRoot() {
  if (const char* env = std::getenv("KESTRAVA_CONTENT"); env && *env) return env;
  return KESTRAVA_SOURCE_DIR "/content";
}

void GameRuntime::configure(engine::Runtime& runtime, const std::string& dataDirectory) {
  registerGameComponents(runtime.content().registry());
  runtime.setDataDirectory(dataDirectory);
  log::attach(runtime.log());
  // A page that fetches part of the content after the start says so: files missing meanwhile are
  // waited for rather than reported (see src/app/web/PageContent.cpp).
  if (const char* env = std::getenv("KESTRAVA_CONTENT_ARRIVING"); env && env[0] == '1') runtime.content().setArriving(true);
}

void GameRuntime::shutdown() {
  GameManager::shutdown();
  log::detach();
}
