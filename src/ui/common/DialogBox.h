#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class LevelManager;

// A modal message with a header, OK and a close button. It fades in when created; closing it shows
// again the interface it covered, lets a paused level run again and destroys the box. While a dialog
// box is among the children of the level driver's object, play does not start.
class DialogBox : public engine::Component {
 public:
  static constexpr const char* kTemplate = "prefabs/UI/DialogBox";
  static constexpr float kFadeSeconds = 0.3f;

  engine::Ref<engine::Button> okBtn;         // closes the box
  engine::Ref<engine::Text> textArea;        // the message
  engine::Ref<engine::Text> textAreaShadow;  // repeats the message behind it
  engine::Ref<engine::Text> textHeader;
  engine::Ref<engine::Button> exitBtn;       // closes the box
  bool fade = true;                          // fade in on creation
  engine::Event<> confirmEvent;              // nothing fires it

  // Fills the texts and remembers the interface to show again on closing (may be null). The caller
  // hides `targetUI` itself if it wants it hidden.
  void init(const std::string& headerText, const std::string& text, engine::GameObject* targetUI);
  // No effect.
  void initAward(int numCoins, bool playSound, engine::GameObject* targetUI);
  // Lets the level run again, shows targetUI at full opacity and destroys the box. Both buttons.
  void exit();

  void awake() override;
  // Escape closes the box as OK does.
  void update() override;

 private:
  engine::Ref<LevelManager> manager;
  engine::Ref<engine::GameObject> targetUI;
};
