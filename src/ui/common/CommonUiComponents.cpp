/*
 * Makes a set of interface component types known to a registry under the names content files use,
 * so that scenes can carry them and set their fields. Each entry pairs a type name with field
 * strings and pointers to members; the class itself stays unaware of it. Nothing is kept between
 * calls: the registry passed in holds the result.
 */
#include "ui/common/CommonUiComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/common/ButtonScaler.h"
#include "ui/common/CanvasTool.h"
#include "ui/common/ColorSettings.h"
#include "ui/common/HiddenBehindScreens.h"
#include "ui/common/LabelIcon.h"
#include "ui/common/ShadowText.h"

using engine::field;

// Component types of the shared interface helpers that content files may name.
void registerCommonUiComponents(engine::ComponentRegistry& registry) {
  registry.add<ColorSettings>("ColorSettings", {
      field("COLOR_GREEN", &ColorSettings::COLOR_GREEN),
      field("COLOR_RED", &ColorSettings::COLOR_RED),
      field("COLOR_DEFAULT", &ColorSettings::COLOR_DEFAULT),
      field("COLOR_BLUE", &ColorSettings::COLOR_BLUE),
      field("COLOR_FROZEN", &ColorSettings::COLOR_FROZEN),
  });
  // Both modifiers are floats, so crossing the two pairs would still compile and would swap the
  // width and height factors.
  registry.add<ButtonScaler>("ButtonScaler", {
      field("mainButton", &ButtonScaler::mainButton),
      field("secondaryButton", &ButtonScaler::secondaryButton),
      field("sizeModifierY", &ButtonScaler::sizeModifierY),
      field("sizeModifierX", &ButtonScaler::sizeModifierX),
  });
  // The class declares no members, so the name alone is enough.
  registry.add<CanvasTool>("CanvasTool");
  registry.add<ShadowText>("ShadowText", {field("source", &ShadowText::source)});
  // One control can be covered by several screens, so screens is bound as a whole vector of
  // references.
  registry.add<HiddenBehindScreens>("HiddenBehindScreens", {
      field("target", &HiddenBehindScreens::target),
      field("screens", &HiddenBehindScreens::screens),
  });
  registry.add<LabelIcon>("LabelIcon", {field("label", &LabelIcon::label), field("icon", &LabelIcon::icon)});
}
