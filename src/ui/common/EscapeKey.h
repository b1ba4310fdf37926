#pragma once
#include "engine/core/RuntimeSystem.h"

namespace engine {
class Runtime;
}

// The desktop's Escape key as the screens' back button, one per runtime. The topmost screen takes
// it: an open overlay (options, profile) closes, otherwise the screen goes back. Overlays are created
// after the screen below them and so updated after it; the screen below checks for an open overlay
// first, and whoever acts takes the key so nothing else acts on it in that frame. An open dialog box
// comes before everything: Escape is its OK.
class EscapeKey : public engine::RuntimeSystem {
 public:
  explicit EscapeKey(engine::Runtime& runtime) : runtime_(runtime) {}

  // Whether Escape went down this frame and nobody took it yet; takes it. While a dialog box is open
  // only the box itself (`modal` true) takes it: the screen behind stays put.
  bool consume(bool modal = false);

 private:
  engine::Runtime& runtime_;
  int takenInFrame_ = -1;
};
