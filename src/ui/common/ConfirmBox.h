#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// A modal question with yes, no and a close button; answering yes fires confirmEvent.
class ConfirmBox : public engine::Component {
 public:
  static constexpr const char* kTemplate = "prefabs/UI/ConfirmBox";

  engine::Ref<engine::Button> yesBtn;
  engine::Ref<engine::Button> noBtn;
  engine::Ref<engine::Text> textArea;        // the question
  engine::Ref<engine::Text> textAreaShadow;  // repeats it
  engine::Ref<engine::Button> exitBtn;       // closes without an answer
  engine::Event<> confirmEvent;              // fired on yes, after the box is scheduled for destruction

  void init(const std::string& text);
  // Tap sound, close, then confirmEvent.
  void yesPressed();
  // Tap sound, close.
  void noPressed();
  // Destroys the box at the end of the frame, then the tap sound. The close button.
  void exit();

  // Connects the three buttons.
  void awake() override;
};
