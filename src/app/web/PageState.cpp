// The page's view of the running game, for its scripts and for the browser test: one JSON object
// with the scene, the clocks, the level's state and the saved progress, and the interface as the
// headless --ui-tree prints it (so a test taps a control where it is drawn). Read-only.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "core/LevelProgress.h"
#include "core/PlayerData.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/UiTree.h"
#include "level/LevelManager.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* kestrava_state() {
  static std::string text;
  nlohmann::ordered_json state;
  if (engine::Runtime* runtime = GameManager::runtime()) {
    state["scene"] = runtime->activeScenePath();
    state["time"] = runtime->time().time;
    state["frames"] = runtime->time().frameCount;
    auto& input = runtime->system<engine::Input>();
    state["touches"] = input.touchCount();
    state["screen"] = {input.screenWidth(), input.screenHeight()};
    // The sound: whether it reaches the browser's audio device, and how many voices play.
    const auto& audio = runtime->system<engine::AudioSystem>();
    state["audio"] = {{"device", audio.output() == engine::AudioOutput::Device},
                      {"manager", AudioManager::instance != nullptr},
                      {"playing", audio.playingCount()}};
  }
  state["gameState"] = static_cast<int>(GameManager::GAME_STATE);
  state["holdToFire"] = GameManager::holdToFire;
  state["savePath"] = GameManager::saveLocation();
  if (LevelManager* level = LevelManager::instance.get()) {
    state["level"] = {{"gameReady", level->gameReady},
                      {"gameStarted", level->gameStarted},
                      {"isGameOver", level->isGameOver}};
  }
  auto progress = nlohmann::ordered_json::array();
  if (GameManager::playerData) {
    for (const auto& record : GameManager::playerData->levels_progress) {
      progress.push_back({{"levelID", record->levelID.value_or("")},
                          {"completed", record->completed},
                          {"numStars", record->numStars},
                          {"result", record->result}});
    }
  }
  state["progress"] = progress;
  text = state.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return text.c_str();
}

// The interface's elements with their screen rectangles (engine::UiTree), or null before the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kestrava_ui_tree() {
  static std::string text;
  engine::Runtime* runtime = GameManager::runtime();
  text = runtime ? engine::UiTree::text(*runtime) : "null";
  return text.c_str();
}
