/*
 * Copies the source label's text to the Text on this component's own object, calling setText only
 * when the two differ; if either is missing, nothing happens.
 */
#include "ui/common/ShadowText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void ShadowText::lateUpdate() {
  const engine::Text* from = source.get();
  engine::Text* own = gameObject().getComponent<engine::Text>();
  if (from && own && own->getText() != from->getText()) own->setText(from->getText());
}
