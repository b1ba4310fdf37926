/*
 * Runs the editing of a text field. A pointer down or activate() focuses it, update() feeds the
 * frame's typed text and keys into buffer_, and refreshLabel() copies the buffer and caret to the
 * label. Return, a touch elsewhere and disabling all end in deactivate(), which reports the text
 * once per edit.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
constexpr float kCaretBlinkSeconds = 0.5f;
constexpr char kCaret = '|';
}  // namespace

void InputField::setText(const std::string& text) {
  buffer_.setText(text);
  refreshLabel();
}

void InputField::activate() {
  // A second tap during an edit leaves the caret where it is and fires no second onSelect.
  if (focused_ || !interactable) return;
  focused_ = true;
  caretClock_ = 0;
  buffer_.moveEnd();
  refreshLabel();
  onSelect.invoke();
}

void InputField::deactivate() {
  if (!focused_) return;
  focused_ = false;
  refreshLabel();
  // Handlers get a copy, so one that calls setText does not change the string the others receive.
  // focused_ is already false, so a nested deactivate() does nothing.
  const std::string ended = buffer_.text();
  onEndEdit.invoke(ended);
}

void InputField::onPointerDown(const PointerEvent&) { activate(); }

void InputField::update() {
  // characterLimit is a public field that can change at any time, so it is passed on every frame,
  // focused or not.
  buffer_.setCharacterLimit(characterLimit);
  Input& input = runtime().system<Input>();
  if (!focused_) return;
  // A touch that goes down anywhere but on the field ends the edit.
  const PointerRouter& router = runtime().system<PointerRouter>();
  // Handler objects are compared, not images, so a touch on a child image that resolves to this
  // field keeps the edit going.
  for (const Touch& touch : input.touches())
    if (touch.phase == TouchPhase::Began && router.handlerObjectAt(touch.position) != &gameObject()) {
      deactivate();
      return;
    }

  bool changed = false;
  if (!input.text().empty()) changed |= buffer_.insert(input.text());
  if (input.keyDown(Key::Backspace)) changed |= buffer_.backspace();
  if (input.keyDown(Key::Left)) buffer_.moveLeft(), changed = true;
  if (input.keyDown(Key::Right)) buffer_.moveRight(), changed = true;
  // Restarting the clock keeps the caret visible right after typing or moving.
  if (changed) caretClock_ = 0;
  else caretClock_ += runtime().time().unscaledDeltaTime;
  if (input.keyDown(Key::Return)) {
    deactivate();
    return;
  }
  // The caret shows for the first half of each one-second cycle: a clock of 1.2 leaves 0.2, shown;
  // 1.7 leaves 0.7, hidden.
  const bool caretShown = std::fmod(caretClock_, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
  if (changed || caretShown != caretShown_) refreshLabel();
}

// A field that goes away (its box closed) ends its edit, so what was typed is not lost.
void InputField::onDisable() { deactivate(); }

void InputField::refreshLabel() {
  caretShown_ = focused_ && std::fmod(caretClock_, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
  if (Text* label = textComponent.get()) {
    std::string shown = buffer_.text();
    // The caret goes into the label's copy only, so text() and onEndEdit never contain it.
    if (caretShown_) shown.insert(shown.begin() + static_cast<std::ptrdiff_t>(buffer_.caret()), kCaret);
    label->setText(shown);
  }
  if (GameObject* hint = placeholder.get()) hint->setActive(!focused_ && buffer_.text().empty());
}

}  // namespace engine
