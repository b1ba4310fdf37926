#pragma once
#include "engine/render/CanvasFont.h"

// What the engine is told about the game it runs, so that the engine itself names no product: the
// name (window title, preference folder), the prefix of the reminder timers it hands to the
// desktop session, and the font its canvases draw with.
struct GameIdentity {
  static constexpr const char* kName = "Kestrava";
  static constexpr const char* kReminderUnitPrefix = "kestrava-reminder-";
  // DejaVu Sans Bold: the content's copy when it has one (the web build cuts one down), else
  // Debian's fonts-dejavu-core.
  static engine::CanvasFont canvasFont() {
    return {"Fonts/DejaVuSans-Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
  }
};
