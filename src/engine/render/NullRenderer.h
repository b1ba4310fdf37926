#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// The drawing backend that draws nothing: keeps headless runs and tests free of a display.
class NullRenderer final : public Renderer {
 public:
  void drawFrame(Runtime&, int, int) override { ++framesDrawn_; }
  int framesDrawn() const { return framesDrawn_; }

 private:
  int framesDrawn_ = 0;
};

}  // namespace engine
