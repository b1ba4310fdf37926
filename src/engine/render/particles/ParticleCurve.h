#pragma once
#include <vector>

#include "engine/content/ContentValueFwd.h"

namespace engine {

// A multiplier over a particle's normalised age (0 at birth, 1 at death): keys (age, value) in
// ascending age, linear between keys and held flat before the first and after the last. No keys
// means 1 throughout. Content: a number (constant) or [[age, value], ...].
struct ParticleCurve {
  struct Key {
    float age = 0;
    float value = 1;
  };
  std::vector<Key> keys;

  float evaluate(float age) const;
};

template <>
struct ContentValue<ParticleCurve> {
  static void read(const nlohmann::json& j, ParticleCurve& out, const ReadContext& ctx);
};

}  // namespace engine
