#pragma once
#include "engine/content/ContentEnumRange.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1 };
template <>
struct ContentEnumRange<LightType> {
  static constexpr int first = 0, last = 1;
};

// A light; it shines while the component is enabled. A directional light shines along the object's
// forward axis; a point light from the object's position out to `range` world units.
class Light : public Component {
 public:
  LightType type = LightType::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;
};

}  // namespace engine
