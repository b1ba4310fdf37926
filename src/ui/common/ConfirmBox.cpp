#include "ui/common/ConfirmBox.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "ui/common/TapSound.h"

void ConfirmBox::init(const std::string& text) {
  if (textArea) textArea->setText(text);
  if (textAreaShadow) textAreaShadow->setText(text);
}

void ConfirmBox::yesPressed() {
  TapSound::play();
  exit();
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
