/*
 * Listens to the input field on its own object and passes each selection to ProfileBox::focusName;
 * without a field or a box nothing happens.
 */
#include "ui/screens/NameChange.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/InputField.h"
#include "ui/screens/ProfileBox.h"

void NameChange::awake() {
  if (auto* field = gameObject().getComponent<engine::InputField>()) {
    engine::Ref<NameChange> self = this;
    field->onSelect.add([self] {
      if (self) self->onFocus();
    });
  }
}

void NameChange::onFocus() {
  if (auto* box = runtime().findFirst<ProfileBox>()) box->focusName();
}
