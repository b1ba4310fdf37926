#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "ui/common/ConfirmBox.h"
#include "ui/common/DialogBox.h"

using engine::field;

// The dialog and confirm boxes, for content files.
void registerDialogComponents(engine::ComponentRegistry& registry) {
  registry.add<DialogBox>("DialogBox", {
      field("textArea", &DialogBox::textArea),
      field("textAreaShadow", &DialogBox::textAreaShadow),
      field("textHeader", &DialogBox::textHeader),
      field("fade", &DialogBox::fade),
  });
  registry.add<ConfirmBox>("ConfirmBox", {
      field("textArea", &ConfirmBox::textArea),
      field("textAreaShadow", &ConfirmBox::textAreaShadow),
  });
}
