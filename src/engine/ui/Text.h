#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// A text label of the canvas interface. A label with a twin object whose name ends in "Shadow"
// (e.g. "Title" and "TitleShadow") copies every text written with setText into the twin's label.
class Text : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float fontSize = 32;  // pixels at the reference resolution

  // Writes the label (and its shadow twin, if any).
  void setText(const std::string& value);
  const std::string& getText() const { return text; }
};

}  // namespace engine
