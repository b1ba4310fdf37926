/*
 * Copies whether the label has text to the icon's active flag, calling setActive only on a change.
 */
#include "ui/common/LabelIcon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void LabelIcon::lateUpdate() {
  if (!label || !icon) return;
  const bool hasText = !label->text.empty();
  if (icon->activeSelf() != hasText) icon->setActive(hasText);
}
