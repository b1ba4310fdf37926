/*
 * Sizes one button from another's laid-out rectangle once, in start(), so later changes of the
 * screen size are not followed.
 */
#include "ui/common/ButtonScaler.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

void ButtonScaler::start() {
  if (!mainButton || !secondaryButton) return;
  const engine::Input& input = runtime().system<engine::Input>();
  const engine::UiLayout main = engine::RectTransform::layoutOf(
      mainButton->gameObject(), static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight()));
  // The main button's size back in reference pixels, whatever its anchors.
  const float k = main.scale > 0 ? main.scale : 1;
  // A main button drawn 300 wide at scale 1.5 is 200 reference pixels; with sizeModifierX 0.5 the
  // width becomes 100.
  secondaryButton->sizeDelta = {main.rect.width / k * sizeModifierX, main.rect.height / k * sizeModifierY};
}
