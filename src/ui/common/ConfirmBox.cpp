/*
 * Connects three buttons to handlers that all close the box through exit(), with yes going on to
 * tell its listeners.
 */
#include "ui/common/ConfirmBox.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/common/TapSound.h"

void ConfirmBox::awake() {
  if (exitBtn) exitBtn->onClick.add([this] { exit(); });
  if (yesBtn) yesBtn->onClick.add([this] { yesPressed(); });
  if (noBtn) noBtn->onClick.add([this] { noPressed(); });
}

void ConfirmBox::init(const std::string& text) {
  if (textArea) textArea->setText(text);
  if (textAreaShadow) textAreaShadow->setText(text);
}

void ConfirmBox::yesPressed() {
  // exit() requests the tap as well, so a yes press adds two to TapSound's count, and the close
  // button one.
  TapSound::play();
  exit();
  // confirmEvent is a member of the box, and can still be invoked because destruction waits for
  // the end of the frame.
  confirmEvent.invoke();
}

void ConfirmBox::noPressed() {
  TapSound::play();
  exit();
}

void ConfirmBox::exit() {
  runtime().destroy(&gameObject());
  TapSound::play();
}
