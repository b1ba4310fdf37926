/*
 * Both init and toggle change isChecked first, then updateCheck copies it to the mark's object.
 */
#include "ui/screens/Checkbox.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"

void Checkbox::init(bool check) {
  isChecked = check;
  updateCheck();
}

void Checkbox::toggle() {
  isChecked = !isChecked;
  updateCheck();
}

void Checkbox::updateCheck() {
  if (checkmark) checkmark->gameObject().setActive(isChecked);
}
