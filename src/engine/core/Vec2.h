#pragma once
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

// `from` moved straight towards `to` by at most `maxStep`; `to` itself once it is that close.
inline Vec2 moveTowards(Vec2 from, Vec2 to, float maxStep) {
  const Vec2 d = to - from;
  const float distance = std::sqrt(d.x * d.x + d.y * d.y);
  if (distance <= maxStep || distance == 0) return to;
  return from + d * (maxStep / distance);
}

}  // namespace engine
