#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/TextEditBuffer.h"

namespace engine {

class GameObject;
class Text;

// A single-line text field of the canvas. A touch that goes down on it (its object needs a raycast
// target image, as every control) starts an edit (the field is then "taking typed input"): typed text goes in at the caret up to characterLimit
// (characters; 0 = none), Backspace deletes, Left and Right move the caret, and Return or a touch
// that begins anywhere else ends the edit. The text shows in `textComponent`, with a blinking caret
// while editing; `placeholder` shows while the text is empty and no edit runs.
class InputField : public Component, public PointerHandler {
 public:
  Ref<Text> textComponent;
  Ref<GameObject> placeholder;
  int characterLimit = 0;
  bool interactable = true;

  // An edit started (before any typing).
  Event<> onSelect;
  // An edit ended, with the text as it stands.
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return buffer_.text(); }
  // Replaces the text (no events); while editing the caret goes to its end.
  void setText(const std::string& text);
  bool isFocused() const { return focused_; }
  // Starts or ends an edit as a touch or Return would.
  void activate();
  void deactivate();

  void onPointerDown(const PointerEvent& event) override;
  void update() override;
  void onDisable() override;

 private:
  void refreshLabel();

  TextEditBuffer buffer_;
  bool focused_ = false;
  float caretClock_ = 0;
  bool caretShown_ = false;
};

}  // namespace engine
