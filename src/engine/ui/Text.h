#pragma once
#include <string>

#include "engine/content/ContentEnumRange.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };
template <>
struct ContentEnumRange<TextAlignment> {
  static constexpr int first = 0, last = 2;
};

// A text label of the canvas interface. A label with a twin object whose name ends in "Shadow"
// (e.g. "Title" and "TitleShadow") copies every text written with setText into the twin's label.
// Drawn on the canvas in the renderer's font inside its object's rectangle: lines split at '\n' (no
// wrapping, nothing clipped), aligned horizontally by `alignment`, the block centred vertically.
class Text : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float fontSize = 32;  // em size, pixels at the reference resolution
  TextAlignment alignment = TextAlignment::Center;

  // Writes the label (and its shadow twin, if any).
  void setText(const std::string& value);
  const std::string& getText() const { return text; }
};

}  // namespace engine
