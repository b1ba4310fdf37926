#pragma once
#include "engine/content/ContentValueFwd.h"

namespace engine {

class Random;

// A per-particle number: a constant (min == max) or drawn uniformly between two constants.
// Content: a number, or [min, max].
struct RandomRange {
  float min = 0;
  float max = 0;

  constexpr RandomRange() = default;
  constexpr RandomRange(float constant) : min(constant), max(constant) {}
  constexpr RandomRange(float lo, float hi) : min(lo), max(hi) {}

  // A constant draws nothing from `random`, so adding constant settings leaves other draws unchanged.
  float pick(Random& random) const;
};

template <>
struct ContentValue<RandomRange> {
  static void read(const nlohmann::json& j, RandomRange& out, const ReadContext& ctx);
};

}  // namespace engine
