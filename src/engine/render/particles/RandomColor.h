#pragma once
#include "engine/content/ContentValueFwd.h"
#include "engine/core/Color.h"

namespace engine {

class Random;

// A per-particle colour: a constant, or a random blend between two colours (one draw mixes all four
// channels alike). Content: a colour [r, g, b(, a)], or [[colour], [colour]].
struct RandomColor {
  Color min{1, 1, 1, 1};
  Color max{1, 1, 1, 1};

  constexpr RandomColor() = default;
  constexpr RandomColor(Color constant) : min(constant), max(constant) {}
  constexpr RandomColor(Color a, Color b) : min(a), max(b) {}

  Color pick(Random& random) const;
};

template <>
struct ContentValue<RandomColor> {
  static void read(const nlohmann::json& j, RandomColor& out, const ReadContext& ctx);
};

}  // namespace engine
