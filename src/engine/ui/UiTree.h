#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Runtime;

// The interface as a program sees it, for scripted checks:
//   {"scene": <active scene path>, "elements": [{"name", "path", "rect": [x, y, w, h], "text",
//    "interactable", "active", "on"}...]}
// with one element per object of the active canvases (drawing order, faded ones included): path
// the names from its root joined by "/", rect in screen pixels with the origin top-left, text the
// label's text (null when it has none), interactable true for a control that a tap at its centre
// would reach now, on the state of a toggle (null otherwise). The screen is engine::Input's.
class UiTree {
 public:
  static nlohmann::json dump(Runtime& runtime);
  // The dump as one line of JSON text. A label's bytes that are not UTF-8 (a name from an old or
  // hand-made save) come out as U+FFFD, so printing the interface never fails.
  static std::string text(Runtime& runtime);
};

}  // namespace engine
