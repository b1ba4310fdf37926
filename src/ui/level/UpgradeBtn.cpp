#include "ui/level/UpgradeBtn.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "core/log.h"

namespace {

// Whole numbers in plain digits (no exponent, no decimals), anything else in its shortest form.
std::string priceText(double cost) {
  if (std::isfinite(cost) && cost == std::trunc(cost)) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", cost);
    return text;
  }
  return log::text(cost);
}

}  // namespace

void UpgradeBtn::init(double cost, bool isEnabled) {
  if (costText) costText->setText(priceText(cost));
  if (bgImage) bgImage->color = isEnabled ? colorEnabled : colorDisabled;
  if (button) button->interactable = isEnabled;
}
