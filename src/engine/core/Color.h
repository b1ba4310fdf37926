#pragma once

namespace engine {

// A colour as four floats from 0 to 1: red, green, blue, alpha.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace engine
