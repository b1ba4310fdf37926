/*
 * Lets code trigger a click, which does nothing while the button is not interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::click() {
  if (isInteractable()) clicked();
}

}  // namespace engine
