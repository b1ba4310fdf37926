#pragma once

namespace engine {

// A rectangle on the screen in pixels: origin at the bottom-left corner, y up (as GL draws).
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;

  float right() const { return x + width; }
  float top() const { return y + height; }
};

// Where a canvas object lies on the screen and how much one reference pixel measures there: the
// canvas's scale factor times the uniform scales of the objects on the way down (zoom pulses).
struct UiLayout {
  ScreenRect rect;
  float scale = 1;
};

}  // namespace engine
