/*
 * Registers the modal boxes under the names content files use, binding the buttons and texts that
 * a box's own code later fills and connects.
 */
#include "ui/common/CommonUiComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/common/ConfirmBox.h"
#include "ui/common/DialogBox.h"

using engine::field;

// The dialog and confirm boxes, for content files.
void registerDialogComponents(engine::ComponentRegistry& registry) {
  // confirmEvent, manager and targetUI have no entry, being run-time state; targetUI, for one,
  // arrives through init().
  registry.add<DialogBox>("DialogBox", {
      field("okBtn", &DialogBox::okBtn),
      field("textArea", &DialogBox::textArea),
      field("textAreaShadow", &DialogBox::textAreaShadow),
      field("textHeader", &DialogBox::textHeader),
      field("exitBtn", &DialogBox::exitBtn),
      field("fade", &DialogBox::fade),
  });
  // confirmEvent is not bound, so what a yes leads to is connected in code.
  registry.add<ConfirmBox>("ConfirmBox", {
      field("yesBtn", &ConfirmBox::yesBtn),
      field("noBtn", &ConfirmBox::noBtn),
      field("textArea", &ConfirmBox::textArea),
      field("textAreaShadow", &ConfirmBox::textAreaShadow),
      field("exitBtn", &ConfirmBox::exitBtn),
  });
}
