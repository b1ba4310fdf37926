#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws a built-in mesh with the object's transform. Meshes are unit-sized and centred on the
// object: "box" (1 x 1 x 1), "sphere" (diameter 1), "cylinder" and "cone" (diameter 1, height 1,
// along Y), "plane" (1 x 1 in XZ, facing +Y), "quad" (1 x 1 in XY, facing -Z), "wheel" (a cylinder
// along X). Disabling the component hides it.
class MeshRenderer : public Component {
 public:
  std::string mesh = "box";
  // The renderer's own material instances; most meshes use materials[0] only.
  std::vector<Material> materials{Material{}};

  Material& material() { return materials.front(); }
};

}  // namespace engine
