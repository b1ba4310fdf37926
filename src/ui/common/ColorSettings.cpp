/*
 * Overwrites the alpha of the five palette colours in place.
 */
#include "ui/common/ColorSettings.h"

void ColorSettings::setup() {
  for (engine::Color* c : {&COLOR_RED, &COLOR_GREEN, &COLOR_BLUE, &COLOR_FROZEN}) c->a = 0.8f;
  COLOR_DEFAULT.a = 0.4f;
}
