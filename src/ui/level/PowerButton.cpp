/*
 * Keeps the look and the pressed state of a hold button. A caller picks an icon through initIcon
 * or initVehicleIcon, which both leave their choice in buttonObject; pointer events drive
 * isPressed and the overlay, while enable and disable switch alpha and background. Unset parts are
 * skipped.
 */
#include "ui/level/PowerButton.h"

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "level/LevelManager.h"

namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

}  // namespace

void PowerButton::start() {
  if (hitArea)
    if (auto* image = hitArea->gameObject().getComponent<engine::UiImage>()) image->color = {0, 0, 0, 0};
  if (extraText) {
    extraText->setText("");
    if (extraTextShadow) extraTextShadow->setText(extraText->text);
  }
  manager = runtime().findFirst<LevelManager>();
}

engine::GameObject* PowerButton::iconFor(IconTypes iconType) const {
  switch (iconType) {
    case IconTypes::CROSSHAIR: return icon_crosshair.get();
    case IconTypes::GRENADE: return icon_grenade.get();
    case IconTypes::BOOST: return icon_boost.get();
    case IconTypes::BOOST_2: return icon_boost2.get();
    case IconTypes::SNIPER: return icon_sniper.get();
    case IconTypes::NUKE: return icon_nuke.get();
    case IconTypes::FROST: return icon_frost.get();
  }
  // Reached only by a value outside the enumerators, which initIcon filters out before calling.
  return nullptr;
}

void PowerButton::initIcon(IconTypes iconType, bool show) {
  // The enter and exit icons are included, so one left by initVehicleIcon does not stay visible
  // beside the new icon.
  for (auto* icon : {&icon_enter, &icon_exit, &icon_boost, &icon_crosshair, &icon_grenade, &icon_boost2, &icon_sniper,
                     &icon_nuke, &icon_frost})
    setActive(*icon, false);
  // Relies on CROSSHAIR being the lowest enumerator and FROST the highest: 6 passes, 7 fails and
  // leaves the earlier icon selected. An enumerator added after FROST needs this bound moved as
  // well as a case in iconFor.
  const bool inTable = iconType >= IconTypes::CROSSHAIR && iconType <= IconTypes::FROST;
  if (inTable) buttonObject = iconFor(iconType);
  setActive(buttonObject, show);
}

void PowerButton::initVehicleIcon(bool inVehicle) {
  setActive(icon_enter, !inVehicle);
  setActive(icon_exit, inVehicle);
  buttonObject = inVehicle ? icon_exit : icon_enter;
}

void PowerButton::init() {
  setActive(overlay, false);
  inited = true;
}

void PowerButton::enable() {
  isButtonEnabled = true;
  if (cg) cg->alpha = 1;
  if (buttonBgImage) buttonBgImage->sprite = defaultSprite;
}

void PowerButton::disable() {
  isButtonEnabled = false;
  if (cg) cg->alpha = 0.6f;
  if (buttonBgImage) buttonBgImage->sprite = disabledSprite;
  setActive(overlay, false);
  // Matters when the button is disabled during a hold: otherwise code polling isPressed would see
  // it held until the pointer goes up.
  isPressed = false;
}

void PowerButton::setAlpha(float alpha) {
  for (auto& image : images)
    if (image) image->color = image->color.withAlpha(alpha);
}

void PowerButton::onPointerDown(const engine::PointerEvent& event) {
  (void)event;
  isPressed = true;
  // The one place that turns the overlay on, so a press begun while disabled stays without a
  // highlight even if enable() runs during the hold.
  if (isButtonEnabled) setActive(overlay, true);
}

void PowerButton::onPointerUp(const engine::PointerEvent& event) {
  (void)event;
  isPressed = false;
  setActive(overlay, false);
}
