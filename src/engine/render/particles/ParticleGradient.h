#pragma once
#include <vector>

#include "engine/content/ContentValueFwd.h"
#include "engine/core/Color.h"

namespace engine {

// A colour multiplier over a particle's normalised age, like ParticleCurve but with colours (all four
// channels interpolated linearly). No keys means white. Content: [[age, [r, g, b(, a)]], ...].
struct ParticleGradient {
  struct Key {
    float age = 0;
    Color color{1, 1, 1, 1};
  };
  std::vector<Key> keys;

  Color evaluate(float age) const;
};

template <>
struct ContentValue<ParticleGradient> {
  static void read(const nlohmann::json& j, ParticleGradient& out, const ReadContext& ctx);
};

}  // namespace engine
