#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

// A scene's colour palette, set in the scene. No component reads it.
class ColorSettings : public engine::Component {
 public:
  engine::Color COLOR_GREEN;
  engine::Color COLOR_RED;
  engine::Color COLOR_DEFAULT;
  engine::Color COLOR_BLUE;
  engine::Color COLOR_FROZEN;

  // Alpha 0.8 for red, green, blue and frozen, 0.4 for the default colour; the channels are kept.
  void setup();
};
