#pragma once
#include <string>

#include "engine/content/ContentValueFwd.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {

// A renderer's own material instance. Draw order: ascending renderQueue (opaque geometry is 2000,
// transparent 3000 by convention); a transparent material blends by its colour's alpha.
struct Material {
  Color color{1, 1, 1, 1};
  std::string texture;          // resource path under content/ ("Sprites/tread"), empty = none
  Vec2 textureOffset{0, 0};     // main texture offset, in texture units
  Vec2 textureScale{1, 1};      // main texture tiling
  int renderQueue = 2000;
  bool transparent = false;
  bool unlit = false;           // ignores lights (effects, sprites)
  Color emission{0, 0, 0, 1};   // added after lighting
};

// {"color": [r,g,b,a], "texture": "Sprites/x", "offset": [u,v], "tiling": [u,v], "renderQueue": 2000,
//  "transparent": false, "unlit": false, "emission": [r,g,b]}
template <>
struct ContentValue<Material> {
  static void read(const nlohmann::json& j, Material& out, const ReadContext& ctx);
};

}  // namespace engine
