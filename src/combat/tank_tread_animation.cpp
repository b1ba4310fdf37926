/*
 * Places one material's texture at a position worked out from the game time and the speed passed
 * in, so repeated calls at a steady speed make it scroll.
 */
#include "combat/tank_tread_animation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"

void tank_tread_animation::start() {
  trackMesh = gameObject().getComponent<engine::MeshRenderer>();
  mat = trackMesh ? &trackMesh->materials : nullptr;
  applyOffset();
}

void tank_tread_animation::updateSpeed(float speedMagnitude) {
  // At 10 seconds, with the default settings, a speedMagnitude of 0.5 gives (10 x 0.1) x (2 x 0.5)
  // = 1.
  offset = (runtime().time().time * scrollSpeed) * (moveSpeed * speedMagnitude);
  applyOffset();
}

void tank_tread_animation::applyOffset() {
  if (!trackMesh || !mat || material_id_ToScroll < 0 || material_id_ToScroll >= static_cast<int>(mat->size())) return;
  (*mat)[material_id_ToScroll].textureOffset = {static_cast<float>(trackType) * 0.25f, offset};
}
