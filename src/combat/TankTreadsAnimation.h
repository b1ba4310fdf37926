#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

// Scrolls a tread mesh's texture from the game time while speedMagnitude is above 0. The offset is
// computed from the absolute game time, not accumulated, so a new rate jumps to its own position.
// Needs a MeshRenderer on the same object with at least material_id_ToScroll + 1 materials.
class TankTreadsAnimation : public engine::Component {
 public:
  float scrollSpeed = 0.1f;
  int trackType = 0;              // horizontal texture offset: trackType x 0.25
  int material_id_ToScroll = 0;
  float speedMagnitude = 0;

  void start() override;
  void update() override;

 private:
  // Sets the scrolled material's main texture offset to (trackType x 0.25, offset).
  void applyOffset();

  engine::Ref<engine::MeshRenderer> trackMesh;
  std::vector<engine::Material>* mat = nullptr;  // trackMesh's own materials; valid while trackMesh lives
  float offset = 0;
};
