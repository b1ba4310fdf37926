#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vec3.h"

namespace engine {

// One live particle of a ParticleSystem. Positions and velocities are in the system's simulation space:
// world coordinates for a world-space system, the system object's own frame (rotation and position,
// not scale) for a local-space one. `size` and `color` are derived by the system from the start values
// and its over-lifetime modules after every simulation step and every write; what a caller writes into
// them is replaced.
struct Particle {
  Vec3 position{};
  Vec3 velocity{};              // world units per second
  float startSize = 1;          // world units, the sprite's diameter at birth
  float size = 1;               // current size: startSize with size over lifetime applied
  Color startColor{1, 1, 1, 1};
  Color color{1, 1, 1, 1};      // current colour: startColor times colour over lifetime
  float startLifetime = 1;      // seconds
  float remainingLifetime = 1;  // seconds; the particle dies when this reaches 0
  float rotation = 0;           // degrees about the viewing axis
  float angularVelocity = 0;    // degrees per second

  // 0 at birth, 1 at death.
  float normalizedAge() const {
    if (startLifetime <= 0) return 1;
    float age = 1 - remainingLifetime / startLifetime;
    return age < 0 ? 0 : (age > 1 ? 1 : age);
  }
};

}  // namespace engine
