#include "engine/input/TapScript.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {

TapScript::TapScript(std::vector<float> times, Vec2 position) : times_(std::move(times)), position_(position) {
  std::sort(times_.begin(), times_.end());
}

void TapScript::beforeFrame(Input& input, float gameTime) {
  for (int finger : open_) input.endTouch(finger, position_);
  open_.clear();
  // Times are printed with limited precision; a small tolerance keeps a replay on the same frame.
  constexpr float kTolerance = 1e-4f;
  while (next_ < times_.size() && times_[next_] <= gameTime + kTolerance) {
    int finger = nextFinger_++;
    input.beginTouch(finger, position_);
    open_.push_back(finger);
    begun_.push_back(gameTime);
    ++next_;
  }
}

}  // namespace engine
