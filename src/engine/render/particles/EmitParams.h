#pragma once
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"

namespace engine {

// Per-emission overrides for ParticleSystem::emit. A field left empty takes the system's own setting;
// the shape still chooses the direction of a particle whose position is overridden.
struct EmitParams {
  std::optional<Vec3> position;     // in the system's simulation space
  std::optional<Vec3> velocity;     // world units per second, simulation space
  std::optional<float> startSize;   // world units
  std::optional<float> startLifetime;
  std::optional<Color> startColor;

  // Back to "no overrides".
  void reset() { *this = EmitParams{}; }
};

}  // namespace engine
