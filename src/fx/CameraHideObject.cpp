/*
 * Switches a fixed list of renderers between hidden and visible, with isHidden making repeated
 * calls cheap.
 */
#include "fx/CameraHideObject.h"

#include "engine/core/GameObject.h"

void CameraHideObject::setup() {
  if (!isSetup) {
    renderers.clear();
    // Renderers that are off now stay out of the list, so a later show cannot turn them on by
    // mistake.
    for (engine::MeshRenderer* r : gameObject().getComponentsInChildren<engine::MeshRenderer>())
      if (r->enabled()) renderers.emplace_back(r);
  }
  isSetup = true;
  // Forced because isHidden starts false, and a plain show would return before setting anything.
  show(true);
}

void CameraHideObject::hide() {
  if (isHidden) return;
  for (auto& ref : renderers) {
    engine::MeshRenderer* r = ref.get();
    if (!r) continue;
    if (!hasAlpha) {
      r->setEnabled(false);
    } else {
      for (engine::Material& m : r->materials) m.color.a = alphaValue;
    }
  }
  isHidden = true;
}

void CameraHideObject::show(bool force) {
  if (!isHidden && !force) return;
  for (auto& ref : renderers) {
    engine::MeshRenderer* r = ref.get();
    if (!r) continue;
    r->setEnabled(true);
    for (engine::Material& m : r->materials) m.color.a = 1;
  }
  isHidden = false;
}
