#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Input.h"

namespace engine {

// One scripted input event at a game time (seconds since the scene started).
struct ScriptedEvent {
  enum class Kind { Tap, Down, Up, Key, Text };
  float time = 0;
  Kind kind = Kind::Tap;
  // Window pixels, origin top-left as in a screenshot; ignored when `atCentre`.
  Vec2 position;
  bool atCentre = false;
  engine::Key key = engine::Key::Space;
  std::string text;
};

// Replays scripted input into engine::Input, so that a run replays exactly. Each event happens in
// the first frame that starts at or after its time: a tap is a touch that begins there and ends in
// the next frame; down begins the script's held touch (or moves it when it is already down) and up
// ends it; a key goes down for one frame; text is typed in one frame. Events of the same time keep
// their order. Call beforeFrame() before every tick with the game time reached so far.
class InputScript {
 public:
  InputScript() = default;
  // Taps at the given times, at the screen centre.
  explicit InputScript(const std::vector<float>& tapTimes);

  // Reads a script, one event a line: "T tap X Y", "T down X Y", "T up X Y", "T key NAME" (an SDL
  // key name such as "Space" or "Left Alt"), "T text STRING" (the rest of the line). Blank lines and
  // lines starting with '#' are skipped. On a bad line returns nullopt and sets `error` to
  // "line N: ...".
  static std::optional<InputScript> parse(const std::string& script, std::string& error);
  // The engine key for an SDL key name, nullopt for a key the game does not read.
  static std::optional<engine::Key> keyNamed(const std::string& name);

  void add(ScriptedEvent event);
  void beforeFrame(Input& input, float gameTime);
  bool finished() const { return next_ >= events_.size() && openTaps_.empty() && keysToRelease_.empty(); }
  // Game times at which scripted touches (taps and downs) actually began.
  const std::vector<float>& begun() const { return begun_; }
  const std::vector<ScriptedEvent>& events() const { return events_; }

 private:
  Vec2 toInput(const ScriptedEvent& event, const Input& input) const;

  std::vector<ScriptedEvent> events_;
  size_t next_ = 0;
  int nextFinger_ = 100;
  std::vector<std::pair<int, Vec2>> openTaps_;
  std::vector<engine::Key> keysToRelease_;
  int heldFinger_ = -1;
  std::vector<float> begun_;
};

}  // namespace engine
