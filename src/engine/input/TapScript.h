#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

class Input;

// Replays scripted taps: a touch at `position` begins at each of the given game times and ends in
// the next frame. Call beforeFrame() before every tick with the game time reached so far (the time
// at the start of the coming frame); a tap begins in the first frame that starts at or after its time.
class TapScript {
 public:
  TapScript(std::vector<float> times, Vec2 position);
  void beforeFrame(Input& input, float gameTime);
  bool finished() const { return next_ >= times_.size() && open_.empty(); }
  // Game times at which touches actually began.
  const std::vector<float>& begun() const { return begun_; }

 private:
  std::vector<float> times_;
  Vec2 position_;
  size_t next_ = 0;
  int nextFinger_ = 100;
  std::vector<int> open_;
  std::vector<float> begun_;
};

}  // namespace engine
