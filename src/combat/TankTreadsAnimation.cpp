#include "combat/TankTreadsAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"

void TankTreadsAnimation::start() {
  trackMesh = gameObject().getComponent<engine::MeshRenderer>();
  mat = trackMesh ? &trackMesh->materials : nullptr;
  applyOffset();
}

void TankTreadsAnimation::update() {
  applyOffset();
  if (speedMagnitude > 0) {
    offset = runtime().time().time * (scrollSpeed * speedMagnitude);
    applyOffset();
  }
}

void TankTreadsAnimation::applyOffset() {
  // The template must supply the renderer and the material; without them there is nothing to scroll.
  if (!trackMesh || !mat || material_id_ToScroll < 0 || material_id_ToScroll >= static_cast<int>(mat->size())) return;
  (*mat)[material_id_ToScroll].textureOffset = {static_cast<float>(trackType) * 0.25f, offset};
}
