#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

// Scrolls a tread mesh's texture only when told the speed (updateSpeed); still otherwise. Needs a
// MeshRenderer on the same object with at least material_id_ToScroll + 1 materials.
class tank_tread_animation : public engine::Component {
 public:
  float scrollSpeed = 0.1f;
  int trackType = 0;              // horizontal texture offset: trackType x 0.25
  int material_id_ToScroll = 0;
  float moveSpeed = 2;
  float maxSpeed = 4;             // carried; nothing reads it
  float gravityMultiplier = 1;    // carried; nothing reads it
  float turnSpeed = 3;            // carried; nothing reads it

  // offset <- (game time x scrollSpeed) x (moveSpeed x speedMagnitude), then applied.
  void updateSpeed(float speedMagnitude);

  void start() override;

 private:
  void applyOffset();

  engine::Ref<engine::MeshRenderer> trackMesh;
  std::vector<engine::Material>* mat = nullptr;  // trackMesh's own materials; valid while trackMesh lives
  float offset = 0;
};
