#pragma once

#include <string>

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

class DialogBox;

// Tells the player, once per run, that the save file could not be read at start: a dialog box that
// names the file it was kept as (or says that nothing will be saved when it could not be moved).
class SaveNotice {
 public:
  static constexpr const char* kHeader = "SAVED GAME UNREADABLE";

  // When the game manager has such news untold: a dialog box from its template under `parent`
  // (a root object when null), filled in; the news counts as told. Otherwise, or without the
  // template, nullptr.
  static DialogBox* showIfPending(engine::Runtime& runtime, engine::GameObject* parent);
  // The message for this run's start, in lines that fit the dialog box.
  static std::string message();
};
